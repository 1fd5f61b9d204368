// CalendarPage: the calendar half of the window. It owns the page's form-level
// values and the handlers of its controls: the redraw, the year check and the
// arrows, marking a day and setting the date.
#pragma once

#include "calendar/day_grid.h"
#include "calendar/month_facts.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QTimer>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace daywheel {

class ClockSetting;
class EditBox;
class GridKeys;
class ListBox;
class MessageBox;
class SystemClock;

// The calendar half's controls, named as designed.
struct CalendarControls {
    QLabel *Label10 = nullptr;  // the today line's date
    QLabel *Label12 = nullptr;  // month heading
    QLabel *Label13 = nullptr;  // year heading
    DayCells Label8{};
    ListBox *Combo1 = nullptr;                             // month box
    EditBox *Combo2 = nullptr;                             // year box
    QPushButton *Command1 = nullptr, *Command2 = nullptr;  // year "<", ">"
    QPushButton *Command3 = nullptr, *Command4 = nullptr;  // month "<", ">"
    QPushButton *Command5 = nullptr;                       // "Set as current date"
    GridKeys *Text1 = nullptr;                             // the keyboard's way into the grid
    QLineEdit *Text2 = nullptr;                            // hidden; holds the date text while it is built
};

class CalendarPage : public QObject, private CalendarControls {
    Q_OBJECT
public:
    CalendarPage(const CalendarControls &controls, SystemClock &clock, MessageBox &messages, ClockSetting &setting,
                 QObject *parent = nullptr);

    // The start-up block of the window's Load.
    void CalendarStartUp();

    // Handlers; Form1 wires the events to them.
    void RedrawMonth();    // Click of Combo1
    void Combo2_Change();  // the year check
    void Combo2_Click();
    void Combo2_TypingDone();  // Enter in the year box, or the focus leaving it
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Label8_Click(int index);
    void Command5_Click();
    void Text1_GotFocus();
    void Text1_LostFocus();
    void Text1_Arrow(int cells);
    void Text1_Space();

    // Tells a screen reader the page shown now, after the user chose another ("April 2024").
    void announcePage();

    // The system's day has moved on (midnight, or the clock set from elsewhere).
    void DayChanged();

signals:
    // "Set as current date" made `date` the system's date.
    void dateSet(QDate date);

private:
    void PrepareMonth();
    void fillDays(int highlightDay);
    void stepYear(double by);
    void stepMonth(int by);
    DayCell *cellAt(int index) const;
    QString spokenPageName() const;
    void describeCells();
    bool holdsDay(int index) const;
    int firstRingedCell() const;
    void ringCell(int index);

    SystemClock &m_clock;
    MessageBox &m_messages;
    ClockSetting &m_setting;

    MonthFacts m_facts;     // DaysInMonth, MonthCode, CenturyCode and StartCell of the last run
    int StartCell = 0;      // the cell that takes the next day written
    int HeadingMonth = -1;  // the month box's place when the heading was written
    int TodayDay = 0;
    QString LastYearText;
    int SelectedCell = 0;  // the cell last marked; a redraw may have cleared its mark since
    int RingedCell = -1;   // the keyboard's cell while Text1 has the focus, else -1
    // A year being typed draws a page at each digit; a reader hears the page once, when typing
    // pauses for this long, or at Enter or when the focus leaves the box.
    static constexpr int kTypingPauseMs = 1000;
    QTimer m_typedYear;
};

}  // namespace daywheel
