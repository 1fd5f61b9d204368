// The clock's tick: the time as text, in the four time fields and by the three
// hands, all worked out afresh from the system clock at every tick.
#include "clock/clock_panel.h"

#include "clock/clock_face.h"
#include "controls/event_boxes.h"
#include "system/clock_time_form.h"
#include "system/number_text.h"
#include "system/system_clock.h"

#include <QLabel>
#include <QLocale>
#include <QTimer>

namespace daywheel {

namespace {

constexpr ClockFace::Hand kHands[] = {ClockFace::Second, ClockFace::Minute, ClockFace::Hour};

hands::TwipPoint twipPoint(QPointF p)
{
    return {float(p.x()), float(p.y())};
}

// A hand turns from where it rests, never from where the last tick left it,
// so no error builds up from tick to tick.
QPointF turned(const ClockFace &face, ClockFace::Hand hand, hands::TwipPoint rest, double angle)
{
    const hands::TwipPoint end = hands::turn(twipPoint(face.hand(hand).start), rest, angle);
    return QPointF(end.x, end.y);
}

}  // namespace

ClockPanel::ClockPanel(const ClockControls &controls, SystemClock &clock, MessageBox &messages, ClockSetting &setting,
                       QObject *parent)
      : QObject(parent), ClockControls(controls), m_clock(clock), m_messages(messages), m_setting(setting),
        // The label's width is fixed: the form that fits it is worked out once.
        m_timeFormat(clockTimeFormat(QLocale::system(), Label15->font(), Label15->contentsRect().width()))
{
    for (EditBox *field : {Combo3, Combo4, Combo5})
        field->setStepText(steppedNumberText);  // Down from "07" picks 8
}

void ClockPanel::PrepareClock()
{
    for (ClockFace::Hand hand : kHands)
        HandRest[hand] = twipPoint(Image1->hand(hand).end);
    Timer1->start();
    for (ClockFace::Hand hand : kHands)
        Image1->setHandVisible(hand, false);
}

void ClockPanel::Timer1_Timer()
{
    // One reading serves the whole tick, so the text, the fields and the hands
    // never mix two seconds (second 59 with the next minute).
    const QDateTime now = m_clock.now();
    const QTime time = now.time();
    const bool newDay = ShownDate.isValid() && now.date() != ShownDate;
    ShownDate = now.date();
    if (newDay)
        emit dayChanged();
    // The text changes once a second; the ticks between write what the last one worked out.
    const QTime shownSecond(time.hour(), time.minute(), time.second());
    const bool newSecond = shownSecond != TimeTextSecond;
    if (newSecond) {
        TimeTextSecond = shownSecond;
        TimeText = m_timeFormat.text(time);
    }
    Label15->setText(TimeText);

    const int s = time.second();
    Combo5->setText(QString::number(s));

    const int m = time.minute();
    Combo4->setText(QString::number(m));

    // The hour field's check refuses 13 to 23; the 12-hour value follows at once.
    const int h = time.hour();
    Combo3->setText(QString::number(h));
    if (h >= 13)
        Combo3->setText(QString::number(h - 12));
    // Noon is PM from its first second, so that "Set the time" at 12:00:00 sends noon, not midnight.
    Combo6->setEntry(h >= 12 ? 1 : 0);

    // The hands, like the text, move once a second: the ticks between leave them where they are.
    if (!newSecond)
        return;
    SecondAngle = hands::secondAngle(s);
    MinuteAngle = hands::minuteAngle(m, SecondAngle);
    HourAngle = hands::hourAngle(hands::hourPosition(h, m), SecondAngle);
    // The three hands move together: their old and new places are repainted at once.
    Image1->setHandEnds({turned(*Image1, ClockFace::Second, HandRest[ClockFace::Second], SecondAngle),
                         turned(*Image1, ClockFace::Minute, HandRest[ClockFace::Minute], MinuteAngle),
                         turned(*Image1, ClockFace::Hour, HandRest[ClockFace::Hour], HourAngle)});
    for (ClockFace::Hand hand : kHands)
        Image1->setHandVisible(hand, true);
    Image1->setShownTime(Label15->text());
}

}  // namespace daywheel
