#include "controls/accessibility.h"

#include "controls/day_cell.h"
#include "controls/event_boxes.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>

namespace daywheel {

namespace {

// A day cell as assistive technology sees it: a cell of the grid, named by its date.
class DayCellAccessible final : public QAccessibleWidget {
public:
    explicit DayCellAccessible(DayCell *cell) : QAccessibleWidget(cell, QAccessible::Cell) {}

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
        return s;
    }

private:
    DayCell *cell() const { return static_cast<DayCell *>(widget()); }
};

// Qt's own combo-box interface on Linux speaks the box's text as its name
// ("MARCH", "2024", "Combo3"), which says nothing of what the box is for.
// This one speaks the accessible name ("Month") and gives the text as the
// value, with the same children: the drop-down list, then the edit field.
class BoxAccessible final : public QAccessibleWidget {
public:
    explicit BoxAccessible(QComboBox *box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
        return QAccessibleWidget::text(t);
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

private:
    QComboBox *box() const { return static_cast<QComboBox *>(widget()); }
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("daywheel::DayCell"))
        return new DayCellAccessible(static_cast<DayCell *>(object));
    if (className == QLatin1String("daywheel::EditBox") || className == QLatin1String("daywheel::ListBox"))
        return new BoxAccessible(static_cast<QComboBox *>(object));
    return nullptr;
}

}  // namespace

void installAccessibility()
{
    static const bool installed = (QAccessible::installFactory(factory), true);
    Q_UNUSED(installed);
}

}  // namespace daywheel
