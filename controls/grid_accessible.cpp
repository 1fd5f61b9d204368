#include "controls/grid_accessible.h"

#include "controls/day_cell.h"
#include "controls/grid_keys.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace daywheel {

namespace {

// The grid's list: Text1's interface, the one object that takes the focus.
QAccessibleInterface *listOf(const QWidget *w)
{
    auto *grid = w->window()->findChild<GridKeys *>();
    return grid ? QAccessible::queryAccessibleInterface(grid) : nullptr;
}

// A day cell as assistive technology sees it: an item of the month's list of days, named
// by its date ("Tuesday 12 March 2024"). A cell without a day lies outside the list, in its
// frame, unnamed. Its role stays a list item all the same: a page moves days to other cells,
// and a reader keeps the role it first read of a cell (Orca 48 took a day for a filler).
class DayCellAccessible final : public QAccessibleWidget {
public:
    explicit DayCellAccessible(DayCell *cell) : QAccessibleWidget(cell, QAccessible::ListItem) {}

    QAccessibleInterface *parent() const override
    {
        QAccessibleInterface *list = cell()->holdsDay() ? listOf(cell()) : nullptr;
        return list ? list : QAccessibleWidget::parent();
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return cell()->speech().name;
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const DayCell::Speech speech = cell()->speech();
        s.selectable = speech.selectable;
        s.selected = speech.selected;
        // The keyboard's ring is the grid's focus: the window's focus stays in Text1.
        s.focusable = speech.selectable;
        s.focused = cell()->isRinged();
        return s;
    }

    // A reader marks a day as the mouse does: a press is a click, which the
    // page ignores on a cell without a day. Such a cell offers none.
    QStringList actionNames() const override
    {
        if (!cell()->holdsDay())
            return QAccessibleWidget::actionNames();
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction())
            cell()->press();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    DayCell *cell() const { return static_cast<DayCell *>(widget()); }
};

// The day grid as a list of the page's days, on Text1, the text box that takes the
// grid's focus: named for its page, its items the days in order (so a reader counts
// "12 of 31"), its focus the ringed day. It is no text box to a reader: it shows no
// text and takes none.
//
// The grid looks like a table, but a table's reader (Orca, by default) speaks the whole
// new row at each Up or Down: seven dates, some twenty seconds, for a move of one day.
// The weekday, all that a table's column adds, is in each day's name already, and the
// table commands of such a reader cannot move the ring (the cells take no focus).
class GridAccessible final : public QAccessibleWidget {
public:
    explicit GridAccessible(GridKeys *grid) : QAccessibleWidget(grid, QAccessible::List) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return grid()->spokenName();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = false;
        s.readOnly = false;
        s.selectableText = false;
        s.multiSelectable = false;
        return s;
    }

    int childCount() const override { return int(days().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<DayCell *> all = days();
        return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return int(days().indexOf(qobject_cast<DayCell *>(child->object())));
    }
    QAccessibleInterface *focusChild() const override
    {
        DayCell *ringed = grid()->ringedCell();
        return ringed ? QAccessible::queryAccessibleInterface(ringed) : nullptr;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (DayCell *day : days()) {
            QAccessibleInterface *item = QAccessible::queryAccessibleInterface(day);
            if (item->rect().contains(x, y))
                return item;
        }
        return nullptr;
    }

private:
    GridKeys *grid() const { return static_cast<GridKeys *>(widget()); }

    // The cells that hold a day, in the page's order: the month's days.
    QList<DayCell *> days() const
    {
        QList<DayCell *> held;
        for (DayCell *cell : grid()->cells())
            if (cell->holdsDay())
                held << cell;
        return held;
    }
};

}  // namespace

QAccessibleInterface *gridInterface(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("daywheel::DayCell"))
        return new DayCellAccessible(static_cast<DayCell *>(object));
    if (className == QLatin1String("daywheel::GridKeys"))
        return new GridAccessible(static_cast<GridKeys *>(object));
    return nullptr;
}

}  // namespace daywheel
