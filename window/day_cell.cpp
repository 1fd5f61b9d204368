#include "window/day_cell.h"

#include "calendar/month_facts.h"
#include "window/cell_colours.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>

namespace daywheel {

namespace {

// A day cell as assistive technology sees it: a cell of the grid, named by its date.
class DayCellAccessible final : public QAccessibleWidget {
public:
    explicit DayCellAccessible(DayCell *cell) : QAccessibleWidget(cell, QAccessible::Cell) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return cell()->spokenText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = !cell()->spokenText().isEmpty();
        s.selected = cell()->isSelected();
        return s;
    }

private:
    DayCell *cell() const { return static_cast<DayCell *>(widget()); }
};

QAccessibleInterface *dayCellFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("daywheel::DayCell") && object->isWidgetType())
        return new DayCellAccessible(static_cast<DayCell *>(object));
    return nullptr;
}

}  // namespace

void DayCell::installAccessibility()
{
    static const bool installed = (QAccessible::installFactory(dayCellFactory), true);
    Q_UNUSED(installed);
}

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
    changed.selected = true;
    QAccessibleStateChangeEvent state(this, changed);
    QAccessible::updateAccessibility(&state);
}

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
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(m_index);
    QLabel::mouseReleaseEvent(event);
}

}  // namespace daywheel
