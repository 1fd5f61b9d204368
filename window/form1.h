// Form1: the one window. It creates its controls from the layout table, hands
// each half of the window its own (CalendarPage, ClockPanel), runs the Load in
// its order, paints the separator and wires every event to its handler.
#pragma once

#include "calendar/day_grid.h"
#include "setting/clock_setting.h"
#include "window/layout.h"

#include <QWidget>
#include <array>

namespace daywheel {

class CalendarPage;
class ClockPanel;
class MessageBox;
class SchemeInks;
class SettableClock;

class Form1 : public QWidget {
    Q_OBJECT
public:
    Form1(SettableClock &clock, MessageBox &messages, QWidget *parent = nullptr);
    ~Form1() override;

    // The window's own setting of the clock: whether one is in progress, and the end signals' way in.
    ClockSetting &clockSetting() { return m_clockSetting; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The control the table lays out as `id`, as its kind's class.
    template <layout::Id id> layout::ClassFor<id> *control() const
    {
        return static_cast<layout::ClassFor<id> *>(m_controls[size_t(layout::indexOf(id))]);
    }

    // A widget of the table whose class the code at hand need not know.
    QWidget *widget(layout::Id id) const { return static_cast<QWidget *>(m_controls[size_t(layout::indexOf(id))]); }

    void createControls();
    void colour(const layout::Control &c, SchemeInks &inks);
    void wireEvents();
    void Form_Load();

    ClockSetting m_clockSetting;
    std::array<QObject *, layout::kControlCount> m_controls{};  // by Id; none for the lines
    DayCells m_cells{};                                         // Label8(0) to Label8(41)
    int m_separatorX = 0;                                       // Line4's column, in twips, as laid out
    CalendarPage *m_calendar = nullptr;
    ClockPanel *m_clockPanel = nullptr;
};

}  // namespace daywheel
