#include "controls/grid_accessible.h"

#include "controls/day_cell.h"
#include "controls/grid_keys.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace daywheel {

namespace {

// The grid's table: Text1's interface, the one object that takes the focus.
QAccessibleInterface *tableOf(const QWidget *w)
{
    auto *grid = w->window()->findChild<GridKeys *>();
    return grid ? QAccessible::queryAccessibleInterface(grid) : nullptr;
}


// A day cell as assistive technology sees it: a cell of the grid's table, named by its date.
class DayCellAccessible final : public QAccessibleWidget, public QAccessibleTableCellInterface {
public:
    explicit DayCellAccessible(DayCell *cell) : QAccessibleWidget(cell, QAccessible::Cell) {}

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessibleInterface *parent() const override
    {
        QAccessibleInterface *table = tableOf(cell());
        return table ? table : QAccessibleWidget::parent();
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
        if (!cell()->speech().selectable)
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

    // Its place in the table, under its weekday's heading.
    int rowIndex() const override { return cell()->index() / GridKeys::kColumns; }
    int columnIndex() const override { return cell()->index() % GridKeys::kColumns; }
    int rowExtent() const override { return 1; }
    int columnExtent() const override { return 1; }
    bool isSelected() const override { return cell()->speech().selected; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        auto *grid = cell()->window()->findChild<GridKeys *>();
        QWidget *heading = grid ? grid->heading(columnIndex()) : nullptr;
        if (!heading)
            return {};
        return {QAccessible::queryAccessibleInterface(heading)};
    }
    QAccessibleInterface *table() const override { return tableOf(cell()); }

private:
    DayCell *cell() const { return static_cast<DayCell *>(widget()); }
};

// The day grid as a table, on Text1, the text box that takes the grid's
// focus: named for its page, its children the 42 cells, six rows of seven
// under the weekday headings, its focus the ringed day. It is no text box to a
// reader: it shows no text and takes none.
class GridAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(GridKeys *grid) : QAccessibleWidget(grid, QAccessible::Table) {}

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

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

    int childCount() const override { return int(cells().size()); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return QAccessible::queryAccessibleInterface(cells()[size_t(index)]);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (cells()[size_t(i)] == child->object())
                return i;
        return -1;
    }
    QAccessibleInterface *focusChild() const override
    {
        DayCell *ringed = grid()->ringedCell();
        return ringed ? QAccessible::queryAccessibleInterface(ringed) : nullptr;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (child(i)->rect().contains(x, y))
                return child(i);
        return nullptr;
    }

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return nullptr;
        return child(row * GridKeys::kColumns + column);
    }
    int columnCount() const override { return GridKeys::kColumns; }
    int rowCount() const override { return childCount() / GridKeys::kColumns; }
    QString columnDescription(int column) const override
    {
        QWidget *heading = column >= 0 && column < columnCount() ? grid()->heading(column) : nullptr;
        return heading ? heading->accessibleName() : QString();
    }
    QString rowDescription(int) const override { return {}; }

    // The one mark is the table's selection; the table itself selects nothing.
    int selectedCellCount() const override { return int(selectedCells().size()); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> marked;
        for (int i = 0; i < childCount(); ++i)
            if (child(i)->state().selected)
                marked << child(i);
        return marked;
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    GridKeys *grid() const { return static_cast<GridKeys *>(widget()); }
    const std::vector<DayCell *> &cells() const { return grid()->cells(); }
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
