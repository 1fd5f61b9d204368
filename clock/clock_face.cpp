#include "clock/clock_face.h"

#include "controls/twips.h"
#include "system/built_pixels.h"

#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>

namespace daywheel {

namespace {

// The face is a picture to a reader; a plain widget would be a filler.
QAccessibleInterface *faceInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("daywheel::ClockFace") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}

}  // namespace

ClockFace::ClockFace(const QRect &place, const std::array<HandLine, 3> &hands, QWidget *parent)
      : QWidget(parent),
        // The hands are drawn in the window's twips, as laid out: one scale and one shift.
        m_twips(QTransform::fromScale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel).translate(-place.x(), -place.y())),
        // The picture as decoded at build time (assets/built_pixels.cpp).
        m_picture(builtPixels(QStringLiteral(":/assets/clock_face.pixels"), QImage::Format_RGB32)), m_hands(hands)
{
    setAttribute(Qt::WA_OpaquePaintEvent);  // the picture covers every pixel
    static const bool faceInstalled = (QAccessible::installFactory(faceInterface), true);
    Q_UNUSED(faceInstalled);
}

void ClockFace::setShownTime(const QString &time)
{
    if (accessibleDescription() != time)
        setAccessibleDescription(time);  // Qt tells a reader of the change
}

void ClockFace::setHandEnd(Hand h, QPointF endTwips)
{
    std::array<QPointF, 3> ends{m_hands[0].end, m_hands[1].end, m_hands[2].end};
    ends[h] = endTwips;
    setHandEnds(ends);
}

// The old and new places of every hand that moved, repainted as one rectangle. The hands
// meet at the pivot, so the six places overlap, and their union is a region of some
// thirty bands: each of them clipped through in the painting and sent to the X server
// as a clip rectangle of its own. One rectangle paints more pixels and costs less: the
// idle program and its X server about 12 % less CPU time (bench/README.md).
void ClockFace::setHandEnds(const std::array<QPointF, 3> &endsTwips)
{
    QRect moved;
    for (size_t h = 0; h < m_hands.size(); ++h) {
        if (m_hands[h].end == endsTwips[h])
            continue;
        if (m_hands[h].visible)
            moved |= handBounds(Hand(h));
        m_hands[h].end = endsTwips[h];
        if (m_hands[h].visible)
            moved |= handBounds(Hand(h));
    }
    if (!moved.isEmpty())
        update(moved);
}

void ClockFace::setHandVisible(Hand h, bool visible)
{
    if (m_hands[h].visible == visible)
        return;
    m_hands[h].visible = visible;
    updateHand(h);
}

// What a hand covers, with room for its width and the antialiasing.
QRect ClockFace::handBounds(Hand h) const
{
    const HandLine &line = m_hands[h];
    const QRectF r = m_twips.mapRect(QRectF(line.start, line.end).normalized());
    const double margin = line.width / 2 + 2;
    return r.adjusted(-margin, -margin, margin, margin).toAlignedRect();
}

void ClockFace::updateHand(Hand h)
{
    if (m_hands[h].visible)
        update(handBounds(h));
}

// Above 1x the dial is the 2x drawing at the screen's own pixels, scaled once (smoothly)
// where the ratio is not 2: every paint then copies it pixel for pixel, so that a tick's
// repaint of the hands' rectangle shows exactly what a full paint would.
const QImage &ClockFace::pictureFor(qreal devicePixelRatio)
{
    if (devicePixelRatio <= 1)
        return m_picture;
    if (m_sharp.isNull() || m_sharp.devicePixelRatio() != devicePixelRatio) {
        QImage drawing(QStringLiteral(":/assets/clock_face@2x.jpg"));
        if (drawing.size() != m_picture.size() * 2)
            drawing = m_picture;  // never a dial of another size
        const QSize size = (QSizeF(m_picture.size()) * devicePixelRatio).toSize();
        m_sharp =
            drawing.size() == size ? drawing : drawing.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_sharp.setDevicePixelRatio(devicePixelRatio);
    }
    return m_sharp;
}

void ClockFace::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal screenRatio = painter.device()->devicePixelRatioF();
    const QImage &picture = pictureFor(screenRatio);
    // Smoothed only below 1x; above it the picture has the screen's ratio. Drawn pixel for
    // pixel Qt copies it, where a smoothed draw of the hands' rectangle would be shared out
    // among Qt's painting threads at every second. Drawn whole, in the painter's clip to the
    // repainted region, each pixel comes from the same place at every repaint.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, picture.devicePixelRatio() != screenRatio);
    painter.drawImage(QPointF(0, 0), picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(m_twips);
    const QColor ink = palette().color(QPalette::ButtonText);
    // Line1 lies on top: draw the hour hand first.
    for (Hand h : {Hour, Minute, Second}) {
        const HandLine &line = m_hands[h];
        if (!line.visible)
            continue;
        painter.setPen(QPen(ink, line.width * kTwipsPerPixel, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(line.start, line.end);
    }
}

}  // namespace daywheel
