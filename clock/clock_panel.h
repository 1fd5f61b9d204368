// ClockPanel: the clock half of the window. It owns the clock's form-level
// values and the handlers of its controls: the tick, the time fields' checks,
// stopping the clock on focus and "Set the time".
#pragma once

#include "clock/hand_geometry.h"
#include "system/clock_time_form.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <array>

class QLabel;
class QPushButton;
class QTimer;

namespace daywheel {

class ClockFace;
class ClockSetting;
class EditBox;
class ListBox;
class MessageBox;
class SystemClock;

// The clock half's controls, named as designed.
struct ClockControls {
    QLabel *Label15 = nullptr;    // the time text
    ClockFace *Image1 = nullptr;  // the picture and the hands Line1, Line2, Line3 over it
    EditBox *Combo3 = nullptr, *Combo4 = nullptr, *Combo5 = nullptr;  // hour, minute, second
    ListBox *Combo6 = nullptr;                                        // AM/PM
    QPushButton *Command6 = nullptr;                                  // "Set the time"
    QTimer *Timer1 = nullptr;
};

class ClockPanel : public QObject, private ClockControls {
    Q_OBJECT
public:
    ClockPanel(const ClockControls &controls, SystemClock &clock, MessageBox &messages, ClockSetting &setting,
               QObject *parent = nullptr);

    // The first and the last block of the window's Load.
    void PrepareClock();
    void FillTimeLists();

    // Handlers; Form1 wires the events to them.
    void Timer1_Timer();
    void Combo3_Change();
    void Combo4_Change();
    void Combo5_Change();
    void TimeField_GotFocus();  // GotFocus of Combo3 to Combo6
    void TimeField_Escape();    // Escape in Combo3 to Combo6
    void Combo6_Chosen();       // the user chose AM or PM
    void Command6_Click();

    // The user set the system's date to `date`: the stopped fields' time belongs to it now.
    void DateSet(QDate date);

signals:
    // A tick found the system's date changed since the tick before.
    void dayChanged();

private:
    void checkTimeText(EditBox *field, const QString &emptied, double highest, QString &last);

    SystemClock &m_clock;
    MessageBox &m_messages;
    ClockSetting &m_setting;
    const ClockTimeFormat m_timeFormat;  // how Label15 writes the time

    std::array<hands::TwipPoint, 3> HandRest{};  // Line1, Line2, Line3 as laid out
    QDate ShownDate;                             // the day of the last tick, to which the fields' time belongs
    QTime TimeTextSecond;                        // the second that TimeText writes
    QString TimeText;
    double SecondAngle = 0, MinuteAngle = 0, HourAngle = 0;
    QString LastHourText, LastMinuteText;  // the fields' texts after their last check
    qint16 LastSecond = 0;                 // the second field's whole value after its last check
};

}  // namespace daywheel
