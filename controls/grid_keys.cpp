#include "controls/grid_keys.h"

#include "controls/day_cell.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace daywheel {

GridKeys::GridKeys(QWidget *parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void GridKeys::setGrid(std::span<DayCell *const> cells, const std::array<QWidget *, kColumns> &headings)
{
    m_cells.assign(cells.begin(), cells.end());
    m_headings = headings;
}

bool GridKeys::runsRightToLeft() const
{
    const QWidget *sunday = m_headings.front();
    const QWidget *saturday = m_headings.back();
    return sunday && saturday && sunday->x() > saturday->x();
}

DayCell *GridKeys::ringedCell() const
{
    for (DayCell *cell : m_cells)
        if (cell->isRinged())
            return cell;
    return nullptr;
}

void GridKeys::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);  // Tab, Shift+Tab and shortcuts go on as usual
        return;
    }
    // Left and Right go the way the grid is drawn: where it runs right to left (Sunday's
    // column at the right), Left is the next day, as in QCalendarWidget laid out right to left.
    const int rightward = runsRightToLeft() ? -1 : +1;
    switch (event->key()) {
    case Qt::Key_Left:
        emit moved(-rightward);
        break;
    case Qt::Key_Right:
        emit moved(+rightward);
        break;
    case Qt::Key_Up:
        emit moved(-7);
        break;
    case Qt::Key_Down:
        emit moved(+7);
        break;
    case Qt::Key_Space:
        emit pressed();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

// The window coming back with the focus still here is no entry: the ring stays where the user left it.
void GridKeys::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    deselect();
    if (m_focus.isGotFocus(event))
        emit entered();
    tellRingedCell();
}

void GridKeys::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    m_focus.isGotFocus(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit left();
}

// Qt tells of the grid's focus once this handler is done; the ringed day is
// what has it, and a screen reader hears of it after the grid.
void GridKeys::tellRingedCell()
{
    QTimer::singleShot(0, this, [this] {
        if (DayCell *cell = ringedCell(); cell && hasFocus()) {
            QAccessibleEvent focus(cell, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    });
}

void GridKeys::inputMethodEvent(QInputMethodEvent *event)
{
    event->ignore();
}

void GridKeys::daysChanged()
{
    QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reorder);
}

}  // namespace daywheel
