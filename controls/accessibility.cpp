#include "controls/accessibility.h"

#include "controls/day_cell.h"
#include "controls/event_boxes.h"
#include "controls/grid_keys.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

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

// A frame groups what it holds, but for day cells: they are the table's, so the
// frame they lie in holds only the rest (the today line). The labels inside it
// that are its labels (their buddy is the frame) name it, as a label beside a
// control names that control.
class FrameAccessible final : public QAccessibleWidget {
public:
    explicit FrameAccessible(QWidget *frame) : QAccessibleWidget(frame, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
            return QAccessibleWidget::text(t);
        QStringList words;
        for (const QLabel *label : labels())
            words << label->text();
        return words.join(u' ').simplified();
    }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        QList<QPair<QAccessibleInterface *, QAccessible::Relation>> related = QAccessibleWidget::relations(match);
        if (match & QAccessible::Label)
            for (QLabel *label : labels())
                related.append({QAccessible::queryAccessibleInterface(label), QAccessible::Label});
        return related;
    }

    int childCount() const override { return int(others().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> rest = others();
        return index >= 0 && index < rest.size() ? QAccessible::queryAccessibleInterface(rest[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return int(others().indexOf(qobject_cast<QWidget *>(child->object())));
    }

private:
    QList<QLabel *> labels() const
    {
        QList<QLabel *> own;
        for (QLabel *label : widget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            if (label->buddy() == widget())
                own << label;
        return own;
    }

    QList<QWidget *> others() const
    {
        QList<QWidget *> rest;
        for (QWidget *w : widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!qobject_cast<DayCell *>(w) && !w->isWindow())
                rest << w;
        return rest;
    }
};

// Qt's own combo-box interface on Linux speaks the box's text as its name
// ("MARCH", "2024", "Combo3"), which says nothing of what the box is for.
// This one speaks the accessible name ("Month") and gives the text as the
// value, with the same children: the drop-down list, then the edit field.
// Qt's AT-SPI bridge passes a value on only as a number, so the text is also
// the box's own read-only text, where a screen reader such as Orca reads a
// combo box that has no entry child or selected item: "Month, combo box, MARCH".
//
// From Qt 6.5 on, the box also names its chosen entry as its one selected item, as Qt's
// own combo-box interface does there: a reader not told of one looks for it in a list
// below the box instead, and Orca 48 walks the year list's 9999 entries for it each time
// the box is read, for seconds.
class BoxAccessible final : public QAccessibleWidget,
                            public QAccessibleTextInterface
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    ,
                            public QAccessibleSelectionInterface
#endif
{
public:
    explicit BoxAccessible(QComboBox *box) : QAccessibleWidget(box, QAccessible::ComboBox)
    {
        // A reader that has read the text hears of each change of it.
        const auto announce = [box, said = shownText(box)](const QString &shown) mutable {
            QAccessibleTextUpdateEvent update(box, 0, said, shown);
            said = shown;
            QAccessible::updateAccessibility(&update);
        };
        if (box->isEditable())
            QObject::connect(box->lineEdit(), &QLineEdit::textChanged, box, announce);
        else
            QObject::connect(box, &QComboBox::currentTextChanged, box, announce);
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        if (t == QAccessible::SelectionInterface)
            return static_cast<QAccessibleSelectionInterface *>(this);
#endif
        return QAccessibleWidget::interface_cast(t);
    }

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // The chosen entry, as the drop-down list shows it; none while the year field holds
    // a text that is no entry's. Choosing is done with the box's own keys, not through here.
    int selectedItemCount() const override { return chosenEntry() ? 1 : 0; }
    QList<QAccessibleInterface *> selectedItems() const override
    {
        QAccessibleInterface *entry = chosenEntry();
        return entry ? QList<QAccessibleInterface *>{entry} : QList<QAccessibleInterface *>{};
    }
    bool select(QAccessibleInterface *) override { return false; }
    bool unselect(QAccessibleInterface *) override { return false; }
    bool selectAll() override { return false; }
    bool clear() override { return false; }
#endif

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return shownText(box());
        return QAccessibleWidget::text(t);
    }

    // An editable box says so, as Qt's own combo-box interface does: a reader that is
    // not told looks for an edit field among all its descendants instead (Orca 48 walks
    // the year list's 9999 entries for it, for seconds).
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = box()->isEditable();
        return s;
    }

    int childCount() const override { return box()->isEditable() ? 2 : 1; }

    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->isEditable())
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (box()->view() == child->object())
            return 0;
        if (box()->isEditable() && box()->lineEdit() == child->object())
            return 1;
        return -1;
    }

    // The edit field never takes the focus itself (the box is its focus
    // proxy), yet it is where typing goes.
    QAccessibleInterface *focusChild() const override
    {
        return box()->isEditable() ? child(1) : nullptr;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == showMenuAction() || actionName == pressAction()) {
            if (box()->view()->isVisible())
                box()->hidePopup();
            else
                box()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

    // The text is read, not edited, here: typing and its caret belong to the edit field.
    QString text(int startOffset, int endOffset) const override
    {
        const QString shown = shownText(box());
        startOffset = qBound(0, startOffset, int(shown.size()));
        endOffset = endOffset < 0 ? int(shown.size()) : qBound(startOffset, endOffset, int(shown.size()));
        return shown.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(shownText(box()).size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    void scrollToSubstring(int, int) override {}

    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

    QRect characterRect(int offset) const override
    {
        if (box()->isEditable())
            return lineText()->characterRect(offset);
        const QString shown = shownText(box());
        if (offset < 0 || offset >= shown.size())
            return QRect();
        // Where the style writes a list-only box's text: left in its edit field.
        QStyleOptionComboBox option;
        option.initFrom(box());
        const QRect field = box()->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                            QStyle::SC_ComboBoxEditField, box());
        const QFontMetrics metrics = box()->fontMetrics();
        const QRect glyph(field.left() + 1 + metrics.horizontalAdvance(shown.left(offset)),
                          field.center().y() - metrics.height() / 2,
                          metrics.horizontalAdvance(shown.at(offset)), metrics.height());
        return QRect(box()->mapToGlobal(glyph.topLeft()), glyph.size());
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        if (box()->isEditable())
            return lineText()->offsetAtPoint(point);
        for (int offset = 0; offset < characterCount(); ++offset)
            if (characterRect(offset).contains(point))
                return offset;
        return -1;
    }

private:
    QComboBox *box() const { return static_cast<QComboBox *>(widget()); }

    QAccessibleInterface *chosenEntry() const
    {
        // An edit field's text is put there by the program, not always by choosing an
        // entry, so the entry is the one with the text the box shows.
        const int row = box()->findText(shownText(box()));
        if (row < 0)
            return nullptr;
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(box()->view());
        QAccessibleTableInterface *table = list ? list->tableInterface() : nullptr;
        return table ? table->cellAt(row, box()->modelColumn()) : nullptr;
    }

    // What the box shows: the edit field's text, or the chosen entry's.
    static QString shownText(const QComboBox *box)
    {
        return box->isEditable() ? box->lineEdit()->text() : box->currentText();
    }

    QAccessibleTextInterface *lineText() const
    {
        return QAccessible::queryAccessibleInterface(box()->lineEdit())->textInterface();
    }
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("daywheel::DayCell"))
        return new DayCellAccessible(static_cast<DayCell *>(object));
    if (className == QLatin1String("daywheel::EditBox") || className == QLatin1String("daywheel::ListBox"))
        return new BoxAccessible(static_cast<QComboBox *>(object));
    if (className == QLatin1String("daywheel::GridKeys"))
        return new GridAccessible(static_cast<GridKeys *>(object));
    if (className == QLatin1String("QFrame"))
        return new FrameAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

// An editable box's edit field selects its whole text when the box is tabbed
// into, and drops the selection when the focus leaves, both while Qt hands the
// focus over and so before it tells of the focus itself. A screen reader
// hears each as news of its own around the box's name and text ("2024
// selected, Year editable combo box, 2024", "Text unselected"). Those two
// selection changes are kept back; every other event goes on as Qt sends it.
QAccessible::UpdateHandler g_nextHandler = nullptr;  // one installed before (a test's recorder)
QPointer<QObject> g_toldFocus;  // what Qt last told has the focus

bool isFocusHandOver(const QAccessibleEvent *event)
{
    if (event->type() != QAccessible::TextSelectionChanged)
        return false;
    auto *edit = qobject_cast<QLineEdit *>(event->object());
    auto *box = edit ? qobject_cast<EditBox *>(edit->parentWidget()) : nullptr;
    if (!box || box->lineEdit() != edit)
        return false;
    // Leaving, the focus is elsewhere already; coming, the box has it before Qt says so.
    return !box->hasFocus() || (g_toldFocus && g_toldFocus != box);
}

void passOn(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::Focus)
        g_toldFocus = event->object();
    if (isFocusHandOver(event))
        return;
    if (g_nextHandler) {
        g_nextHandler(event);
        return;
    }
    if (QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
        platform->notifyAccessibilityUpdate(event);
}

}  // namespace

void installAccessibility()
{
    static const bool installed = (QAccessible::installFactory(factory),
                                   g_nextHandler = QAccessible::installUpdateHandler(passOn), true);
    Q_UNUSED(installed);
}

}  // namespace daywheel
