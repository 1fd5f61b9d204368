// Image1 and the three hands over it: the clock-face picture at its own size
// (a 2x drawing of it on screens with more than one device pixel per pixel),
// and the hands drawn from the pivot in floating point, antialiased. To a
// screen reader it is a picture, named "Clock face", described by the time it shows.
#pragma once

#include <QImage>
#include <QPointF>
#include <QTransform>
#include <QWidget>
#include <array>

namespace daywheel {

// One straight line in window twips, as laid out.
struct HandLine {
    QPointF start;
    QPointF end;
    double width = 1;  // logical pixels
    bool visible = true;
};

class ClockFace : public QWidget {
    Q_OBJECT
public:
    enum Hand { Second = 0, Minute = 1, Hour = 2 };  // Line1, Line2, Line3

    // `place` is Image1's rectangle in the window, in twips, as are the hands.
    ClockFace(const QRect &place, const std::array<HandLine, 3> &hands, QWidget *parent);

    const HandLine &hand(Hand h) const { return m_hands[h]; }
    void setHandEnd(Hand h, QPointF endTwips);
    void setHandEnds(const std::array<QPointF, 3> &endsTwips);  // Line1, Line2, Line3
    void setHandVisible(Hand h, bool visible);

    // The time the hands show, as the time text writes it: the face's
    // description to a reader, told only when it changes.
    void setShownTime(const QString &time);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect handBounds(Hand h) const;
    void updateHand(Hand h);
    const QImage &pictureFor(qreal devicePixelRatio);

    QTransform m_twips;  // window twips to this widget's pixels
    QImage m_picture;    // the dial at 1x
    QImage m_sharp;      // the dial at a sharper screen's pixels, from the 2x drawing
    std::array<HandLine, 3> m_hands;
};

}  // namespace daywheel
