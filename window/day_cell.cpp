#include "window/day_cell.h"

#include <QMouseEvent>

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

void DayCell::setBackground(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

void DayCell::setTextColour(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

void DayCell::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(m_index);
    QLabel::mouseReleaseEvent(event);
}

}  // namespace daywheel
