// The running clock, the time fields and "Set the time", on a fake clock.
#include "calendar_steps.h"

#include "clock/clock_face.h"
#include "controls/twips.h"
#include "doubles/local_zone.h"
#include "setting/clock_refusals.h"

#include <QClipboard>
#include <QPaintEvent>
#include <QRegion>
#include <QTimeZone>
#include <QTimer>
#include <cmath>

using namespace daywheel;
using namespace daywheel::test;

namespace {

const QPointF kPivot = pivot();
const double kSecondHand = handLength(layout::Id::Line1);
const double kMinuteHand = handLength(layout::Id::Line2);
const double kHourHand = handLength(layout::Id::Line3);

QTimer *timer1(const Form1 &form)
{
    return form.findChild<QTimer *>(QStringLiteral("Timer1"));
}

// One Timer event of Timer1, as the event loop delivers it.
void tick(const Form1 &form)
{
    QVERIFY(QMetaObject::invokeMethod(timer1(form), "timeout", Qt::DirectConnection));
}

ClockFace *image1(const Form1 &form)
{
    return form.findChild<ClockFace *>(QStringLiteral("Image1"));
}

QStringList fields(const FormFixture &f)
{
    return {f.editBox("Combo3")->text(), f.editBox("Combo4")->text(), f.editBox("Combo5")->text(),
            f.listBox("Combo6")->text()};
}

// A hand of `length` twips at `angle`, worked out as the dial reads it, not by turning the rest point.
QPointF handEnd(double length, double angle)
{
    return kPivot + QPointF(length * std::sin(angle), -length * std::cos(angle));
}

double radians(double degrees)
{
    return 3.14 * degrees / 180;
}

// What a user types into a focused field with its text selected: text, or "<Home>", "<End>", "<Backspace>".
void typeInto(const FormFixture &f, const char *field, const QStringList &keys)
{
    QLineEdit *edit = f.editBox(field)->lineEdit();
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    for (const QString &key : keys) {
        if (key == u"<Home>")
            QTest::keyClick(edit, Qt::Key_Home);
        else if (key == u"<End>")
            QTest::keyClick(edit, Qt::Key_End);
        else if (key == u"<Backspace>")
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, key);
    }
}

// Paint regions Image1 receives.
class PaintSpy : public QObject {
public:
    explicit PaintSpy(QWidget *w) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            regions << static_cast<QPaintEvent *>(event)->region();
        return false;
    }
    QList<QRegion> regions;
};

// Every paint of the window and its controls, in the window's pixels.
class WindowPaintSpy : public QObject {
public:
    explicit WindowPaintSpy(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    ~WindowPaintSpy() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (w == m_window || m_window->isAncestorOf(w))
                painted += static_cast<QPaintEvent *>(event)->region().translated(w->mapTo(m_window, QPoint()));
        }
        return false;
    }
    QRegion painted;

private:
    QWidget *m_window;
};

// Where a hand lies, in the window's pixels, with room for its width and its antialiasing.
QRect handBox(const HandLine &hand)
{
    const QRectF twips = QRectF(hand.start, hand.end).normalized();
    const double margin = hand.width / 2 + 2;
    return QRectF(twips.topLeft() / kTwipsPerPixel, twips.size() / kTwipsPerPixel)
        .adjusted(-margin, -margin, margin, margin)
        .toAlignedRect();
}

QRect placeOf(const QWidget *w)
{
    return QRect(w->mapTo(w->window(), QPoint()), w->size());
}

}  // namespace

class TestClock : public QObject {
    Q_OBJECT
private slots:
    void loadPreparesTheClockUnshown();
    void faceShowsThePicture();
    void fieldsFollowTheClock_data();
    void fieldsFollowTheClock();
    void handsAfterATick_data();
    void handsAfterATick();
    void aTickRepaintsOnlyWhatMoved();
    void aTickRepaintsNothingElse_data();
    void aTickRepaintsNothingElse();
    void checksTypedTexts_data();
    void checksTypedTexts();
    void focusStopsTheClockUntilSetTheTime_data();
    void focusStopsTheClockUntilSetTheTime();
    void setsTheFieldsTime_data();
    void setsTheFieldsTime();
    void aTimeWhereTheClocksChange_data();
    void aTimeWhereTheClocksChange();
    void aDateSetWhileStoppedCarriesTheFields_data();
    void aDateSetWhileStoppedCarriesTheFields();
    void aTimeNotSetIsShownAndTheClockRunsOn_data();
    void aTimeNotSetIsShownAndTheClockRunsOn();
    void fieldsAsCreatedAreNoTimeOfDay();
    void aTickReadsTheClockOnce();
    void escapeEndsTheEdit_data();
    void escapeEndsTheEdit();
    void aClickIntoAnInactiveWindowsFieldStopsTheClock();
    void theWindowComingBackDoesNotStopTheClock();
    void aLongTimeTextIsQuotedByItsStart();
    void createdTextsShowFromTheirStart();
    void automaticTimeOn_data();
    void automaticTimeOn();
};

// The picture is decoded at build time; with the hands still hidden, Image1 shows
// exactly the JPEG's pixels at its own size.
void TestClock::faceShowsThePicture()
{
    FakeClock clock(at(2024, 3, 5, 10, 15, 30));
    RecordingMessageBox messages;
    Form1 form(clock, messages);
    const QImage jpeg =
        QImage(QStringLiteral(DAYWHEEL_SOURCE_DIR "/assets/clock_face.jpg")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!jpeg.isNull());
    const QImage shown = image1(form)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), jpeg.size());
    QCOMPARE(shown, jpeg);
}

// Built but not yet run by the event loop: no tick has come.
void TestClock::loadPreparesTheClockUnshown()
{
    FakeClock clock(at(2024, 3, 5, 10, 15, 30));
    RecordingMessageBox messages;
    Form1 form(clock, messages);
    ClockFace *face = image1(form);
    for (ClockFace::Hand hand : {ClockFace::Second, ClockFace::Minute, ClockFace::Hour})
        QVERIFY(!face->hand(hand).visible);
    QVERIFY(timer1(form)->isActive());
    QCOMPARE(timer1(form)->interval(), 480);
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Label15"))->text(), QString());
    QCOMPARE(form.findChild<ListBox *>(QStringLiteral("Combo6"))->currentIndex(), -1);
    // The lists are filled, and the fields still show their created texts.
    const struct {
        const char *field;
        int first, last;
    } lists[] = {{"Combo3", 1, 12}, {"Combo4", 0, 59}, {"Combo5", 0, 59}};
    for (const auto &list : lists) {
        auto *field = form.findChild<EditBox *>(QString::fromLatin1(list.field));
        QCOMPARE(field->text(), QString::fromLatin1(list.field));
        QStringList expected, entries;
        for (int i = list.first; i <= list.last; ++i)
            expected << QString::number(i);
        for (int i = 0; i < field->count(); ++i)
            entries << field->itemText(i);
        QCOMPARE(entries, expected);
    }

    tick(form);
    for (ClockFace::Hand hand : {ClockFace::Second, ClockFace::Minute, ClockFace::Hour})
        QVERIFY(face->hand(hand).visible);
}

void TestClock::fieldsFollowTheClock_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("label15");  // as the C locale writes it
    QTest::newRow("midnight") << QTime(0, 0, 0) << QStringList{"0", "0", "0", "AM"} << "00:00:00";
    QTest::newRow("00:59:59") << QTime(0, 59, 59) << QStringList{"0", "59", "59", "AM"} << "00:59:59";
    QTest::newRow("11:59:59") << QTime(11, 59, 59) << QStringList{"11", "59", "59", "AM"} << "11:59:59";
    QTest::newRow("noon is PM") << QTime(12, 0, 0) << QStringList{"12", "0", "0", "PM"} << "12:00:00";
    QTest::newRow("12:00:01") << QTime(12, 0, 1) << QStringList{"12", "0", "1", "PM"} << "12:00:01";
    QTest::newRow("13:00:00") << QTime(13, 0, 0) << QStringList{"1", "0", "0", "PM"} << "13:00:00";
    QTest::newRow("14:05:09") << QTime(14, 5, 9) << QStringList{"2", "5", "9", "PM"} << "14:05:09";
    QTest::newRow("23:59:59") << QTime(23, 59, 59) << QStringList{"11", "59", "59", "PM"} << "23:59:59";
}

void TestClock::fieldsFollowTheClock()
{
    QFETCH(QTime, time);
    QFETCH(QStringList, shown);
    QFETCH(QString, label15);
    FormFixture f(at(2024, 3, 5, 9, 30, 0));
    tick(*f.form);
    f.clock.set(QDateTime(QDate(2024, 3, 5), time));
    tick(*f.form);
    QCOMPARE(fields(f), shown);
    QCOMPARE(f.label("Label15")->text(), label15);
}

// Hand positions: the second angle 6 s degrees, the minute angle 6 m degrees plus a sixtieth
// of the second angle, the hour angle 6 P degrees (P minute marks) plus 1/3600 of the second angle.
void TestClock::handsAfterATick_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<int>("hourMarks");
    QTest::newRow("midnight, as laid out") << QTime(0, 0, 0) << 0;
    QTest::newRow("00:00:15") << QTime(0, 0, 15) << 0;
    QTest::newRow("03:15:30") << QTime(3, 15, 30) << 16;
    QTest::newRow("14:06:45, hour still at 2") << QTime(14, 6, 45) << 70;
    QTest::newRow("23:55:59, hour at 12") << QTime(23, 55, 59) << 120;
}

void TestClock::handsAfterATick()
{
    QFETCH(QTime, time);
    QFETCH(int, hourMarks);
    FormFixture f(QDateTime(QDate(2024, 3, 5), time));
    tick(*f.form);
    const double second = radians(6.0 * time.second());
    const QPointF expected[] = {handEnd(kSecondHand, second),
                                handEnd(kMinuteHand, radians(6.0 * time.minute()) + second / 60),
                                handEnd(kHourHand, radians(6.0 * hourMarks) + second / 3600)};
    ClockFace *face = image1(*f.form);
    for (ClockFace::Hand hand : {ClockFace::Second, ClockFace::Minute, ClockFace::Hour}) {
        const HandLine &line = face->hand(hand);
        QCOMPARE(line.start, kPivot);
        const QPointF miss = line.end - expected[hand];
        QVERIFY2(std::hypot(miss.x(), miss.y()) < 0.01,
                 qPrintable(QStringLiteral("hand %1 ends at %2, %3").arg(hand).arg(line.end.x()).arg(line.end.y())));
    }
}

// The hands' old and new places are repainted, not the whole picture; within a second nothing.
// Just after noon the three hands lie close together, near 12: their rectangle is narrow.
void TestClock::aTickRepaintsOnlyWhatMoved()
{
    FormFixture f(at(2024, 3, 5, 12, 0, 30));
    ClockFace *face = image1(*f.form);
    tick(*f.form);
    PaintSpy spy(face);
    QTRY_VERIFY(!spy.regions.isEmpty());
    spy.regions.clear();

    f.clock.advance(470);
    tick(*f.form);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(spy.regions.size(), 0);

    f.clock.advance(530);
    tick(*f.form);
    QTRY_VERIFY(!spy.regions.isEmpty());
    QRegion painted;
    for (const QRegion &r : spy.regions)
        painted += r;
    // The second hand went from 30 to 31 (straight down): both ends, in Image1's pixels, are repainted.
    const QPointF origin = layout::row(layout::Id::Image1).twips.topLeft();
    for (int s : {30, 31})
        QVERIFY(painted.contains(((handEnd(kSecondHand, radians(6.0 * s)) - origin) / kTwipsPerPixel).toPoint()));
    qint64 area = 0;
    for (const QRect &r : painted)
        area += qint64(r.width()) * r.height();
    QVERIFY2(area < qint64(face->width()) * face->height() / 8, qPrintable(QString::number(area)));
}

// Across the window: a tick within the same second repaints nothing; the next second
// repaints the hands' old and new places, the time text and the second field, and
// nothing else (the hour field, written twice in the afternoon, shows no change).
void TestClock::aTickRepaintsNothingElse_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<int>("later");           // ms from the first tick to the second
    QTest::addColumn<QStringList>("fields");  // the fields whose text changes
    QTest::newRow("the same second") << at(2024, 3, 5, 10, 15, 30) << 470 << QStringList();
    QTest::newRow("the same second, afternoon") << at(2024, 3, 5, 14, 5, 9) << 470 << QStringList();
    QTest::newRow("the next second") << at(2024, 3, 5, 10, 15, 30) << 1000 << QStringList{QStringLiteral("Combo5")};
    QTest::newRow("the next second, afternoon")
        << at(2024, 3, 5, 14, 5, 9) << 1000 << QStringList{QStringLiteral("Combo5")};
    QTest::newRow("the next minute") << at(2024, 3, 5, 10, 15, 59) << 1000
                                     << QStringList{QStringLiteral("Combo4"), QStringLiteral("Combo5")};
}

void TestClock::aTickRepaintsNothingElse()
{
    QFETCH(QDateTime, start);
    QFETCH(int, later);
    QFETCH(QStringList, fields);
    FormFixture f(start);
    tick(*f.form);
    QTest::qWait(50);  // the first tick's paint
    ClockFace *face = image1(*f.form);
    QRect hands;  // the hands' old and new places are repainted as one rectangle
    for (ClockFace::Hand hand : {ClockFace::Second, ClockFace::Minute, ClockFace::Hour})
        hands |= handBox(face->hand(hand));

    WindowPaintSpy spy(f.form.get());
    f.clock.advance(later);
    tick(*f.form);
    QTest::qWait(50);
    if (fields.isEmpty()) {
        QVERIFY2(spy.painted.isEmpty(),
                 qPrintable(QStringLiteral("painted %1 rectangles").arg(spy.painted.rectCount())));
        return;
    }
    for (ClockFace::Hand hand : {ClockFace::Second, ClockFace::Minute, ClockFace::Hour})
        hands |= handBox(face->hand(hand));
    QRegion allowed = hands;
    allowed += placeOf(f.label("Label15"));
    for (const QString &field : std::as_const(fields))
        allowed += placeOf(f.editBox(qPrintable(field)));
    QVERIFY(spy.painted.intersects(placeOf(f.label("Label15"))));
    const QRegion outside = spy.painted - allowed;
    QVERIFY2(outside.isEmpty(), qPrintable(QStringLiteral("painted outside: %1,%2 %3x%4")
                                               .arg(outside.boundingRect().x())
                                               .arg(outside.boundingRect().y())
                                               .arg(outside.boundingRect().width())
                                               .arg(outside.boundingRect().height())));
}

// From a tick at 14:05:09 the fields hold 2, 5, 9 and PM.
void TestClock::checksTypedTexts_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("shown");
    QTest::newRow("hour 13: 1 kept") << "Combo3" << QStringList{"13"} << "1";
    QTest::newRow("hour 12 accepted") << "Combo3" << QStringList{"12"} << "12";
    QTest::newRow("hour 12.5: 12. kept") << "Combo3" << QStringList{"12.5"} << "12.";
    QTest::newRow("hour 075: 07 comes back as typed") << "Combo3" << QStringList{"075"} << "07";
    QTest::newRow("hour negative passes") << "Combo3" << QStringList{"3", "<Home>", "-"} << "-3";
    QTest::newRow("minute 60: 6 kept") << "Combo4" << QStringList{"60"} << "6";
    QTest::newRow("minute 59 accepted") << "Combo4" << QStringList{"59"} << "59";
    QTest::newRow("minute 59.5: 59. kept") << "Combo4" << QStringList{"59.5"} << "59.";
    QTest::newRow("second 7.5 accepted") << "Combo5" << QStringList{"7.5"} << "7.5";
    QTest::newRow("second 97.5: 7.5 comes back as 8") << "Combo5" << QStringList{"7.5", "<Home>", "9"} << "8";
    QTest::newRow("second 075: 07 comes back as 7") << "Combo5" << QStringList{"075"} << "7";
    QTest::newRow("hour emptied") << "Combo3" << QStringList{"<Backspace>"} << "01";
    QTest::newRow("minute emptied") << "Combo4" << QStringList{"<Backspace>"} << "00";
    QTest::newRow("second emptied") << "Combo5" << QStringList{"<Backspace>"} << "00";
    // Texts that are no number are refused like a value above the limit: the tick's value comes back.
    QTest::newRow("hour letter") << "Combo3" << QStringList{"x"} << "2";
    QTest::newRow("hour lone minus") << "Combo3" << QStringList{"-"} << "2";
    QTest::newRow("minute lone point") << "Combo4" << QStringList{"."} << "5";
    QTest::newRow("minute blank") << "Combo4" << QStringList{" "} << "5";
    QTest::newRow("second letter") << "Combo5" << QStringList{"s"} << "9";
    QTest::newRow("second lone minus") << "Combo5" << QStringList{"-"} << "9";
    // -10000 fits the 16-bit second, -100000 does not.
    QTest::newRow("second far below zero") << "Combo5" << QStringList{"1", "<Home>", "-", "<End>", "00000"} << "-10000";
}

void TestClock::checksTypedTexts()
{
    QFETCH(QString, field);
    QFETCH(QStringList, keys);
    QFETCH(QString, shown);
    FormFixture f(at(2024, 3, 5, 14, 5, 9));
    tick(*f.form);
    typeInto(f, qPrintable(field), keys);
    QCOMPARE(f.editBox(qPrintable(field))->text(), shown);
}

void TestClock::focusStopsTheClockUntilSetTheTime_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("from");  // the control the focus leaves, by the key
    QTest::addColumn<int>("key");       // 0: a mouse click into the field
    QTest::newRow("hour, Tab from Set as current date") << "Combo3"
                                                        << "Command5" << int(Qt::Key_Tab);
    QTest::newRow("minute, clicked") << "Combo4"
                                     << "" << 0;
    QTest::newRow("second, clicked") << "Combo5"
                                     << "" << 0;
    QTest::newRow("AM/PM, Shift+Tab from Set the time") << "Combo6"
                                                        << "Command6" << int(Qt::Key_Backtab);
}

void TestClock::focusStopsTheClockUntilSetTheTime()
{
    QFETCH(QString, field);
    QFETCH(QString, from);
    QFETCH(int, key);
    FormFixture f(at(2024, 3, 5, 14, 5, 9));
    tick(*f.form);
    QVERIFY(timer1(*f.form)->isActive());
    auto *box = f.find<QComboBox>(field);
    if (key) {
        f.find<QWidget>(from)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    } else {
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    }
    QVERIFY(box->hasFocus() || (box->lineEdit() && box->lineEdit()->hasFocus()));
    QVERIFY(!timer1(*f.form)->isActive());

    // Leaving the fields for the calendar leaves the clock stopped.
    f.clickCell(20);
    f.listBox("Combo1")->setFocus(Qt::MouseFocusReason);
    f.click("Command4");
    QVERIFY(!timer1(*f.form)->isActive());

    f.click("Command6");
    QVERIFY(timer1(*f.form)->isActive());
}

// The clock ticked at `ticked`, was stopped by the focus and, after the edits, "Set the time"
// was clicked a few seconds later: the fields' time of day is set on the clock's own date.
void TestClock::setsTheFieldsTime_data()
{
    QTest::addColumn<QTime>("ticked");
    QTest::addColumn<QString>("field");  // empty: no edit
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("amPmKey");  // 0, or Up / Down in the AM/PM field
    QTest::addColumn<QTime>("set");
    const QStringList none;
    QTest::newRow("2:5:9PM") << QTime(14, 5, 9) << "" << none << 0 << QTime(14, 5, 9);
    QTest::newRow("noon, 12:0:0PM") << QTime(12, 0, 0) << "" << none << 0 << QTime(12, 0, 0);
    QTest::newRow("midnight, 0:0:0AM") << QTime(0, 0, 0) << "" << none << 0 << QTime(0, 0, 0);
    QTest::newRow("0:30:15AM") << QTime(0, 30, 15) << "" << none << 0 << QTime(0, 30, 15);
    QTest::newRow("11:59:59PM") << QTime(23, 59, 50) << "Combo5" << QStringList{"59"} << 0 << QTime(23, 59, 59);
    QTest::newRow("hour 7 and AM chosen")
        << QTime(14, 5, 9) << "Combo3" << QStringList{"7"} << int(Qt::Key_Up) << QTime(7, 5, 9);
    QTest::newRow("PM chosen in the morning") << QTime(9, 0, 0) << "" << none << int(Qt::Key_Down) << QTime(21, 0, 0);
    QTest::newRow("12 AM is midnight's hour")
        << QTime(9, 30, 0) << "Combo3" << QStringList{"12"} << 0 << QTime(0, 30, 0);
    QTest::newRow("0 PM is noon's hour") << QTime(14, 5, 9) << "Combo3" << QStringList{"0"} << 0 << QTime(12, 5, 9);
    QTest::newRow("second emptied") << QTime(14, 5, 9) << "Combo5" << QStringList{"<Backspace>"} << 0
                                    << QTime(14, 5, 0);
    // Stopped at 23:59:58, clicked at 00:00:02: the time belongs to the day it stopped on.
    QTest::newRow("clicked after midnight") << QTime(23, 59, 58) << "" << none << 0 << QTime(23, 59, 58);
}

void TestClock::setsTheFieldsTime()
{
    QFETCH(QTime, ticked);
    QFETCH(QString, field);
    QFETCH(QStringList, keys);
    QFETCH(int, amPmKey);
    QFETCH(QTime, set);
    FormFixture f(QDateTime(QDate(2024, 3, 5), ticked));
    tick(*f.form);
    if (field.isEmpty())
        f.editBox("Combo3")->lineEdit()->setFocus(Qt::MouseFocusReason);
    else
        typeInto(f, qPrintable(field), keys);
    if (amPmKey) {
        f.listBox("Combo6")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.listBox("Combo6"), Qt::Key(amPmKey));
    }
    QVERIFY(!timer1(*f.form)->isActive());
    f.click("Command4");  // the calendar shows April now; the date set is still the clock's
    const QDate stopped = f.clock.now().date();
    f.clock.advance(4000);

    f.click("Command6");
    QVERIFY(f.messages.prompts.isEmpty());
    QCOMPARE(f.clock.requests, QList<QDateTime>{QDateTime(stopped, set)});
    QCOMPARE(f.clock.now(), QDateTime(stopped, set));
    QVERIFY(timer1(*f.form)->isActive());
    tick(*f.form);
    QCOMPARE(f.label("Label15")->text(), cTime(set));
}

// The clock stops on a click into the hour field, the user types 11, marks the 8th and
// sets it as the date, then sets the time: the fields' time goes to the day just set,
// also when midnight passed while the clock stood still.
void TestClock::aDateSetWhileStoppedCarriesTheFields_data()
{
    QTest::addColumn<QDateTime>("ticked");
    QTest::addColumn<qint64>("beforeTheDate");  // ms from the tick to "Set as current date"
    QTest::addColumn<QDateTime>("dateSet");
    QTest::addColumn<QDateTime>("timeSet");
    QTest::newRow("5 March, the 8th set")
        << at(2024, 3, 5, 10, 15, 16) << qint64(1000) << at(2024, 3, 8, 10, 15, 17) << at(2024, 3, 8, 11, 15, 16);
    QTest::newRow("stopped before midnight, the 8th set after it")
        << at(2024, 3, 5, 23, 59, 58) << qint64(4000) << at(2024, 3, 8, 0, 0, 2) << at(2024, 3, 8, 23, 59, 58);
}

void TestClock::aDateSetWhileStoppedCarriesTheFields()
{
    QFETCH(QDateTime, ticked);
    QFETCH(qint64, beforeTheDate);
    QFETCH(QDateTime, dateSet);
    QFETCH(QDateTime, timeSet);
    FormFixture f(ticked);
    tick(*f.form);
    QTest::mouseClick(f.editBox("Combo3")->lineEdit(), Qt::LeftButton);
    QVERIFY(!timer1(*f.form)->isActive());
    f.editBox("Combo3")->lineEdit()->selectAll();
    QTest::keyClicks(f.editBox("Combo3")->lineEdit(), QStringLiteral("11"));
    markDay(f, 8);
    f.clock.advance(beforeTheDate);
    f.click("Command5");
    QCOMPARE(f.clock.requests, QList<QDateTime>{dateSet});

    f.clock.advance(3000);
    f.click("Command6");
    QVERIFY(f.messages.prompts.isEmpty());
    QCOMPARE(f.clock.requests, (QList<QDateTime>{dateSet, timeSet}));
    tick(*f.form);
    QCOMPARE(f.cellsWithBackground(cell_colours::kBlue), QList<int>{cellOf(f, QStringLiteral("8"))});
}

// The clock ticks at `ticked` (UTC) in `zone`, the user types the hour and the minute
// over it and sets the time: an hour that comes twice is taken in the offset the clock
// has, and a time the clocks skip going forward is not sent.
void TestClock::aTimeWhereTheClocksChange_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("ticked");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<QDateTime>("set");  // none: nothing sent, the refusal shown
    const auto utc = [](int month, int day, int h, int m) {
        return QDateTime(QDate(2024, month, day), QTime(h, m), QTimeZone::utc());
    };
    // 01:00 CEST; the hour from 02:00 comes twice, first in summer time.
    QTest::newRow("Berlin 27 October, 2:30 AM in summer time")
        << QByteArray("Europe/Berlin") << utc(10, 26, 23, 0) << "2"
        << "30" << utc(10, 27, 0, 30);
    // 01:00 CET; the clocks go from 02:00 to 03:00.
    QTest::newRow("Berlin 31 March, 2:30 AM skipped") << QByteArray("Europe/Berlin") << utc(3, 31, 0, 0) << "2"
                                                      << "30" << QDateTime();
    // 01:00 +10:30; the clocks go from 02:00 to 02:30.
    QTest::newRow("Lord Howe 6 October, 2:15 AM skipped")
        << QByteArray("Australia/Lord_Howe") << utc(10, 5, 14, 30) << "2"
        << "15" << QDateTime();
}

void TestClock::aTimeWhereTheClocksChange()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, ticked);
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    QFETCH(QDateTime, set);
    const test::LocalZone local(zone);
    FormFixture f(ticked.toLocalTime());
    tick(*f.form);
    QCOMPARE(fields(f), (QStringList{"1", "0", "0", "AM"}));
    typeInto(f, "Combo3", {hour});
    typeInto(f, "Combo4", {minute});
    // Nor is the question asked for a time that is not sent.
    f.clock.automaticSync = !set.isValid();
    f.messages.answer = true;

    f.click("Command6");
    if (set.isValid()) {
        QVERIFY(f.messages.prompts.isEmpty());
        QCOMPARE(f.clock.requests.size(), 1);
        QCOMPARE(f.clock.requests[0].toUTC(), set);
        QCOMPARE(f.clock.now().toUTC(), set);
    } else {
        QCOMPARE(f.messages.prompts, QStringList{"The system clock was not changed: this time of day does not "
                                                 "exist on that day, because the clocks go forward."});
        QVERIFY(f.messages.questions.isEmpty());
        QVERIFY(f.clock.requests.isEmpty());
        QCOMPARE(f.clock.now(), ticked);
    }
    QVERIFY(timer1(*f.form)->isActive());
}

// From a tick at 14:05:09: one message, the clock as it was, and the clock running again.
void TestClock::aTimeNotSetIsShownAndTheClockRunsOn_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("negative hour") << "Combo3" << QStringList{"3", "<Home>", "-"} << ""
                                   << "The system clock was not changed: \"-3:5:9PM\" is not a time of day.";
    QTest::newRow("fractional second") << "Combo5" << QStringList{"7.5"} << ""
                                       << "The system clock was not changed: \"2:5:7.5PM\" is not a time of day.";
    QTest::newRow("refused by the system")
        << "Combo3" << QStringList{} << "The system clock was not changed: automatic time synchronisation is on."
        << "The system clock was not changed: automatic time synchronisation is on.";
}

void TestClock::aTimeNotSetIsShownAndTheClockRunsOn()
{
    QFETCH(QString, field);
    QFETCH(QStringList, keys);
    QFETCH(QString, refusal);
    QFETCH(QString, prompt);
    FormFixture f(at(2024, 3, 5, 14, 5, 9));
    f.clock.refusal = refusal;
    tick(*f.form);
    typeInto(f, qPrintable(field), keys);
    f.clock.advance(3000);
    const QDateTime before = f.clock.now();

    f.click("Command6");
    QCOMPARE(f.messages.prompts, QStringList{prompt});
    QCOMPARE(f.clock.now(), before);
    QCOMPARE(f.clock.requests.size(), refusal.isEmpty() ? 0 : 1);
    QVERIFY(timer1(*f.form)->isActive());
    tick(*f.form);
    QCOMPARE(fields(f), (QStringList{"2", "5", "12", "PM"}));
}

// Before the first tick the fields hold their created texts and no AM/PM.
void TestClock::fieldsAsCreatedAreNoTimeOfDay()
{
    FakeClock clock(at(2024, 3, 5, 14, 5, 9));
    RecordingMessageBox messages;
    Form1 form(clock, messages);
    form.findChild<QPushButton *>(QStringLiteral("Command6"))->click();
    QCOMPARE(messages.prompts,
             QStringList{"The system clock was not changed: \"Combo3:Combo4:Combo5\" is not a time of day."});
    QVERIFY(clock.requests.isEmpty());
    QVERIFY(timer1(form)->isActive());
}

namespace {

// A clock that moves on a second each time it is read.
class HurryingClock final : public SettableClock {
public:
    explicit HurryingClock(QDateTime start) : m_now(std::move(start)) {}
    QDateTime now() const override { return m_now = m_now.addSecs(1); }
    SetClockResult setClock(const ClockRequest &) override { return {}; }
    std::unique_ptr<AutomaticSyncOff> automaticSyncOff() override { return nullptr; }  // setClock always sets

private:
    mutable QDateTime m_now;
};

bool timeFieldFocused()
{
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (QStringList{"Combo3", "Combo4", "Combo5", "Combo6"}.contains(w->objectName()))
            return true;
    return false;
}

}  // namespace

// At 10:59:59 a second reading would be 11:00:00: every part of a tick shows one reading.
void TestClock::aTickReadsTheClockOnce()
{
    HurryingClock clock(at(2024, 3, 5, 10, 59, 58));
    RecordingMessageBox messages;
    Form1 form(clock, messages);
    tick(form);
    auto text = [&](const char *name) { return form.findChild<EditBox *>(QString::fromLatin1(name))->text(); };
    const QTime shown(text("Combo3").toInt(), text("Combo4").toInt(), text("Combo5").toInt());
    QVERIFY(shown.isValid());
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Label15"))->text(), cTime(shown));
    const double second = radians(6.0 * shown.second());
    const QPointF miss =
        image1(form)->hand(ClockFace::Minute).end - handEnd(kMinuteHand, radians(6.0 * shown.minute()) + second / 60);
    QVERIFY(std::hypot(miss.x(), miss.y()) < 0.01);  // the end point is kept in single precision
}

// Escape in any time field: nothing is set, the fields show the clock's time at
// once, the clock runs and the focus has left the fields.
void TestClock::escapeEndsTheEdit_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("hour") << "Combo3";
    QTest::newRow("minute") << "Combo4";
    QTest::newRow("second") << "Combo5";
    QTest::newRow("AM/PM") << "Combo6";
}

void TestClock::escapeEndsTheEdit()
{
    QFETCH(QString, field);
    FormFixture f(at(2024, 3, 5, 14, 5, 9));
    tick(*f.form);
    if (field == u"Combo6") {
        f.listBox("Combo6")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.listBox("Combo6"), Qt::Key_Up);
    } else {
        typeInto(f, qPrintable(field), {QStringLiteral("7")});
    }
    QVERIFY(!timer1(*f.form)->isActive());
    f.clock.advance(10'000);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(timer1(*f.form)->isActive());
    QCOMPARE(fields(f), (QStringList{"2", "5", "19", "PM"}));
    QVERIFY(f.clock.requests.isEmpty());
    QVERIFY(f.messages.prompts.isEmpty());
    QVERIFY(!timeFieldFocused());
}

// After a message box, or from another program's window, a click into a time
// field gives it the focus as the window becomes active: that stops the clock.
void TestClock::aClickIntoAnInactiveWindowsFieldStopsTheClock()
{
    FormFixture f(at(2024, 3, 5, 14, 5, 9));
    tick(*f.form);
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));

    f.editBox("Combo4")->lineEdit()->setFocus(Qt::MouseFocusReason);  // the click, while inactive
    QVERIFY(timer1(*f.form)->isActive());
    f.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    QVERIFY(!timer1(*f.form)->isActive());
}

// The field keeps the focus while another window is active; coming back is no GotFocus.
void TestClock::theWindowComingBackDoesNotStopTheClock()
{
    FormFixture f(at(2024, 3, 5, 14, 5, 9));
    tick(*f.form);
    f.editBox("Combo4")->lineEdit()->setFocus(Qt::MouseFocusReason);
    QVERIFY(!timer1(*f.form)->isActive());
    timer1(*f.form)->start();

    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    f.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    QVERIFY(f.editBox("Combo4")->lineEdit()->hasFocus());
    QVERIFY(timer1(*f.form)->isActive());
}

// A joined text of 10,000 characters would run off the box: its start is quoted.
void TestClock::aLongTimeTextIsQuotedByItsStart()
{
    FormFixture f(at(2024, 3, 5, 14, 5, 9));
    tick(*f.form);
    typeInto(f, "Combo5", {QStringLiteral("0.")});
    QGuiApplication::clipboard()->setText(QString(10'000, u'0'));
    QTest::keyClick(f.editBox("Combo5")->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.editBox("Combo5")->text().size(), 10'002);

    f.click("Command6");
    QCOMPARE(f.messages.prompts.size(), 1);
    const QString prompt = f.messages.prompts.first();
    QVERIFY2(prompt.size() < 120, qPrintable(prompt));
    QVERIFY(prompt.startsWith(QStringLiteral("The system clock was not changed: \"2:5:0.000")));
    QVERIFY(prompt.endsWith(QStringLiteral("\u2026\" is not a time of day.")));
}

// "Combo4" is wider than its field: before the first tick it shows "Comb", not "mbo4".
void TestClock::createdTextsShowFromTheirStart()
{
    FakeClock clock(at(2024, 3, 5, 14, 5, 9));
    RecordingMessageBox messages;
    Form1 form(clock, messages);
    for (const char *name : {"Combo3", "Combo4", "Combo5"})
        QCOMPARE(form.findChild<EditBox *>(QString::fromLatin1(name))->lineEdit()->cursorPosition(), 0);
}

// With automatic time on the window asks before it turns it off; the time sent
// is the fields' time, whenever the question is answered.
void TestClock::automaticTimeOn_data()
{
    QTest::addColumn<bool>("turnOff");
    QTest::addColumn<QString>("turnOffRefusal");
    QTest::newRow("cancelled") << false << "";
    QTest::newRow("turned off and set") << true << "";
    QTest::newRow("turning off refused") << true
                                         << "The system clock was not changed: you are not authorised to change it.";
}

void TestClock::automaticTimeOn()
{
    QFETCH(bool, turnOff);
    QFETCH(QString, turnOffRefusal);
    FormFixture f(at(2024, 3, 5, 14, 5, 9));
    f.clock.automaticSync = true;
    f.clock.turnOffRefusal = turnOffRefusal;
    f.messages.answer = turnOff;
    f.messages.whileAsking = [&] { f.clock.advance(60'000); };
    tick(*f.form);
    typeInto(f, "Combo3", {QStringLiteral("7")});
    const bool setIt = turnOff && turnOffRefusal.isEmpty();

    f.click("Command6");
    QCOMPARE(f.messages.questions, QStringList{automaticSyncQuestion()});
    QCOMPARE(f.messages.buttons, (QStringList{"Turn off and set", "Cancel"}));
    QCOMPARE(f.clock.automaticSyncTurnedOff, turnOff ? 1 : 0);
    // Set so, the user is told how to have automatic time back.
    const QStringList told = setIt      ? QStringList{automaticSyncTurnedOff()}
                             : !turnOff ? QStringList{}
                                        : QStringList{turnOffRefusal};
    QCOMPARE(f.messages.prompts, told);
    QCOMPARE(f.clock.now(), setIt ? at(2024, 3, 5, 19, 5, 9) : at(2024, 3, 5, 14, 6, 9));
    QVERIFY(timer1(*f.form)->isActive());
}

QTEST_MAIN(TestClock)
#include "tst_clock.moc"
