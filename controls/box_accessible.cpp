#include "controls/box_accessible.h"

#include "controls/event_boxes.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace daywheel {

namespace {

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
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
using SelectionInterface = QAccessibleSelectionInterface;
constexpr bool isSelectionInterface(QAccessible::InterfaceType t)
{
    return t == QAccessible::SelectionInterface;
}
#else
constexpr bool isSelectionInterface(QAccessible::InterfaceType)
{
    return false;
}
// Qt 6.4 has no selection interface: the box's selection members then serve no reader.
class SelectionInterface {
public:
    virtual ~SelectionInterface() = default;
    virtual int selectedItemCount() const = 0;
    virtual QList<QAccessibleInterface *> selectedItems() const = 0;
    virtual bool select(QAccessibleInterface *) = 0;
    virtual bool unselect(QAccessibleInterface *) = 0;
    virtual bool selectAll() = 0;
    virtual bool clear() = 0;
};
#endif

class BoxAccessible final : public QAccessibleWidget, public QAccessibleTextInterface, public SelectionInterface {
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
        if (isSelectionInterface(t))
            return static_cast<SelectionInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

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
    QAccessibleInterface *focusChild() const override { return box()->isEditable() ? child(1) : nullptr; }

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
        const QRect field = editField(box());
        const QFontMetrics metrics = box()->fontMetrics();
        const QRect glyph(field.left() + 1 + metrics.horizontalAdvance(shown.left(offset)),
                          field.center().y() - metrics.height() / 2, metrics.horizontalAdvance(shown.at(offset)),
                          metrics.height());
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

}  // namespace

QAccessibleInterface *boxInterface(const QString &className, QObject *object)
{
    if (object && object->isWidgetType() &&
        (className == QLatin1String("daywheel::EditBox") || className == QLatin1String("daywheel::ListBox")))
        return new BoxAccessible(static_cast<QComboBox *>(object));
    return nullptr;
}

}  // namespace daywheel
