// One day cell of the grid: a label that reports clicks with its index. Its
// caption and colours are its whole state; nothing else remembers them.
#pragma once

#include <QColor>
#include <QLabel>
#include <functional>
#include <initializer_list>
#include <utility>

namespace daywheel {

class DayCell : public QLabel {
    Q_OBJECT
public:
    // What assistive technology is told of the cell; the page that owns the
    // cells knows what its captions and colours mean.
    struct Speech {
        QString name;  // "Tuesday 5 March 2024, today"; empty for a cell without a day
        bool selectable = false;
        bool selected = false;
    };

    DayCell(int index, QWidget *parent);

    int index() const { return m_index; }

    QColor background() const;
    QColor textColour() const;
    void setBackground(const QColor &colour);
    // Both at once, in one new palette where either is new: a redraw writes every cell's.
    void setColours(const QColor &background, const QColor &text);

    // A press other than the mouse's (a key, assistive technology) reports a click as the mouse does.
    void press() { emit clicked(m_index); }

    // The keyboard's focus ring on the grid; drawn over the cell, it is no part of its state.
    void setRinged(bool ringed);
    bool isRinged() const { return m_ringed; }

    void setDescriber(std::function<Speech()> describe) { m_describe = std::move(describe); }
    Speech speech() const { return m_describe ? m_describe() : Speech{}; }
    // The page has put a day in it (a blank cell offers nothing to mark): to a reader it is
    // one of the grid's days, and a blank one a piece of its frame.
    bool holdsDay() const { return speech().selectable; }

signals:
    void clicked(int index);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void writeColours(std::initializer_list<std::pair<QPalette::ColorRole, QColor>> colours);
    void announceState();

    int m_index;
    bool m_ringed = false;
    std::function<Speech()> m_describe;
};

}  // namespace daywheel
