/*
 * Keeps a day cell's state in its background colour: blue is today, red is selected. setBackground
 * changes it and announces a real change to screen readers, and spokenText turns the number,
 * weekday and colour back into words. A left click is reported with the cell's index.
 */
#include "window/day_cell.h"

#include "calendar/month_facts.h"
#include "window/cell_colours.h"

#include <QAccessible>
#include <QMouseEvent>

namespace daywheel {

// Text that is no number gives an empty string. In cell 36, 36 % 7 = 1 picks the weekday name.
QString DayCell::spokenText() const
{
    bool isDay = false;
    const int day = text().toInt(&isDay);
    if (!isDay)
        return {};
    QString spoken = QString::fromLatin1(kWeekdayNames[m_index % 7].data(), kWeekdayNames[m_index % 7].size())
                     + u' ' + QString::number(day);
    if (m_page)
        spoken += u' ' + m_page();
    if (background() == cell_colours::kBlue)
        spoken += QStringLiteral(", today");
    else if (isSelected())
        spoken += QStringLiteral(", selected");
    return spoken;
}

bool DayCell::isSelected() const
{
    return background() == cell_colours::kRed;
}

// The colours are the cell's state, so a change of them is news to a screen reader.
void DayCell::announceState()
{
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessible::State changed;
    // Marks which state changed, not its new value.
    changed.selected = true;
    QAccessibleStateChangeEvent state(this, changed);
    QAccessible::updateAccessibility(&state);
}

DayCell::DayCell(int index, QWidget *parent) : QLabel(parent), m_index(index)
{
    // Without this the label would not paint its Window colour.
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

void DayCell::setBackground(const QColor &colour)
{
    // Must be read before setPalette replaces the old colour.
    const bool changed = background() != colour;
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    if (changed)  // a redraw paints every cell; only a new colour is a new state
        announceState();
}

void DayCell::setTextColour(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

void DayCell::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the cell cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(m_index);
    QLabel::mouseReleaseEvent(event);
}

}  // namespace daywheel
