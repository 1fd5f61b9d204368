#include "controls/frame_accessible.h"

#include "controls/day_cell.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace daywheel {

namespace {

// A cell that holds a day is an item of the grid's list of days; a blank one stays in its frame.
bool isListedDay(const QWidget *w)
{
    const auto *cell = qobject_cast<const DayCell *>(w);
    return cell && cell->holdsDay();
}

// A frame groups what it holds, but for the cells that hold a day: they are the grid's
// list, so the frame they lie in holds only the rest (the today line, the blank cells). The labels inside it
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
            if (!isListedDay(w) && !w->isWindow())
                rest << w;
        return rest;
    }
};

}  // namespace

QAccessibleInterface *frameInterface(const QString &className, QObject *object)
{
    if (object && object->isWidgetType() && className == QLatin1String("QFrame"))
        return new FrameAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

}  // namespace daywheel
