// Form1: the one window. It creates its controls from the layout table, owns
// the form-level values and wires every event to its handler. The handlers
// themselves live with their subsystem (calendar/, clock/).
#pragma once

#include "calendar/month_facts.h"
#include "clock/hand_geometry.h"
#include "window/cell_colours.h"

#include <QColor>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QFrame;

namespace daywheel {

class SystemClock;
class MessageBox;
class EditBox;
class ListBox;
class DayCell;
class ClockFace;

class Form1 : public QWidget {
    Q_OBJECT
public:
    Form1(SystemClock &clock, MessageBox &messages, QWidget *parent = nullptr);
    ~Form1() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString spokenPageName() const;
    void createControls();
    void wireEvents();
    void Form_Load();

    // calendar/page.cpp
    void PrepareMonth();
    void RedrawMonth();
    void CalendarStartUp();
    void fillDays(int highlightDay);

    // calendar/navigation.cpp
    void Combo2_Change();
    void Combo2_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void stepYear(double by);
    void stepMonth(int by);

    // calendar/day_selection.cpp
    void Label8_Click(int index);
    void Command5_Click();
    // clock/tick.cpp
    void PrepareClock();
    void Timer1_Timer();

    // clock/time_fields.cpp
    void FillTimeLists();
    void checkTimeText(EditBox *field, const QString &emptied, double highest, QString &last);
    void Combo3_Change();
    void Combo4_Change();
    void Combo5_Change();
    void TimeField_GotFocus();
    void Command6_Click();

    // Controls, named as designed.
    QLabel *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr, *Label12 = nullptr,
           *Label13 = nullptr, *Label14 = nullptr, *Label15 = nullptr;
    std::array<DayCell *, 42> Label8{};
    QLineEdit *Text1 = nullptr, *Text2 = nullptr;
    QFrame *Frame1 = nullptr, *Frame2 = nullptr;
    ListBox *Combo1 = nullptr, *Combo6 = nullptr;
    EditBox *Combo2 = nullptr, *Combo3 = nullptr, *Combo4 = nullptr, *Combo5 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr, *Command6 = nullptr;
    ClockFace *Image1 = nullptr;
    QTimer *Timer1 = nullptr;

    SystemClock &m_clock;
    MessageBox &m_messages;

    // Form-level calendar values.
    MonthFacts m_facts;     // DaysInMonth, MonthCode, CenturyCode and StartCell of the last run
    int StartCell = 0;      // the cell that takes the next day written
    int TodayDay = 0;
    QString LastYearText;
    int SelectedCell = 0;   // the cell last marked; a redraw may have cleared its mark since

    // Form-level clock values.
    std::array<hands::TwipPoint, 3> HandRest{};  // Line1, Line2, Line3 as laid out
    double SecondAngle = 0, MinuteAngle = 0, HourAngle = 0;
    QString LastHourText, LastMinuteText;  // the fields' texts after their last check
    qint16 LastSecond = 0;                 // the second field's whole value after its last check
};

}  // namespace daywheel
