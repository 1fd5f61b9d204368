#include "controls/day_cell.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

namespace daywheel {

DayCell::DayCell(int index, QWidget *parent) : QLabel(parent), m_index(index)
{
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
}

QColor DayCell::background() const
{
    return palette().color(QPalette::Window);
}

QColor DayCell::textColour() const
{
    return palette().color(QPalette::WindowText);
}

// A redraw writes every cell's colours; a palette of its own that already holds a
// colour is left alone, as setting it again would only be worked out anew. A colour
// only inherited is set all the same: a new scheme would change it under the cell.
void DayCell::writeColours(std::initializer_list<std::pair<QPalette::ColorRole, QColor>> colours)
{
    const QColor before = background();
    QPalette p = palette();
    bool written = false;
    for (const auto &[role, colour] : colours) {
        if (p.isBrushSet(QPalette::Active, role) && p.color(role) == colour)
            continue;
        p.setColor(role, colour);
        written = true;
    }
    if (written)
        setPalette(p);
    if (background() != before)  // a redraw paints every cell; only a new colour is a new state
        announceState();
}

void DayCell::setBackground(const QColor &colour)
{
    writeColours({{QPalette::Window, colour}});
}

void DayCell::setColours(const QColor &background, const QColor &text)
{
    writeColours({{QPalette::Window, background}, {QPalette::WindowText, text}});
}

// The colours are the cell's state, so a change of them is news to a screen reader.
void DayCell::announceState()
{
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent state(this, changed);
    QAccessible::updateAccessibility(&state);
}

void DayCell::setRinged(bool ringed)
{
    if (m_ringed == ringed)
        return;
    m_ringed = ringed;
    update();
    if (ringed) {  // a screen reader follows the ring as it would the focus
        QAccessibleEvent focus(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void DayCell::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!m_ringed)
        return;
    // Dotted in the cell's own text colour, so that it shows on white, blue and red alike.
    QPainter painter(this);
    painter.setPen(QPen(textColour(), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void DayCell::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(m_index);
    QLabel::mouseReleaseEvent(event);
}

}  // namespace daywheel
