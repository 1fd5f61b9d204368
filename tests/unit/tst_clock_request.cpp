// The instant a request to set the clock names, in zones whose clocks go
// forward and back, and one a quarter of an hour off the whole hours.
#include "doubles/local_zone.h"
#include "setting/clock_refusals.h"
#include "setting/clock_request.h"

#include <QTest>
#include <QTimeZone>

using namespace daywheel;

namespace {

QDateTime utc(const char *iso)
{
    QDateTime t = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
    t.setTimeZone(QTimeZone::utc());
    return t;
}

}  // namespace

class TestClockRequest : public QObject {
    Q_OBJECT
private slots:
    void target_data();
    void target();
};

// `now` is when the clock is set, as a UTC instant; a time of day of none is a
// request for the date alone. `set` is the instant asked for, none where the
// zone skips the time of day, or the whole day: `refusal` then says which.
void TestClockRequest::target_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QDateTime>("set");
    QTest::addColumn<QString>("refusal");
    const QTime dateOnly;
    const QDateTime none;
    const QString exists;
    const QString noSuchTime = skippedTimeOfDay();

    // Berlin 2024: 02:00 CET becomes 03:00 CEST on 31 March; 03:00 CEST becomes 02:00 CET on 27 October.
    const QByteArray berlin = "Europe/Berlin";
    QTest::newRow("Berlin autumn, from 01:00 summer time: 2:30 summer time")
        << berlin << utc("2024-10-26T23:00:00") << QDate(2024, 10, 27) << QTime(2, 30) << utc("2024-10-27T00:30:00")
        << exists;
    QTest::newRow("Berlin autumn, from 02:10 winter time: 2:30 winter time")
        << berlin << utc("2024-10-27T01:10:00") << QDate(2024, 10, 27) << QTime(2, 30) << utc("2024-10-27T01:30:00")
        << exists;
    QTest::newRow("Berlin autumn, the hour before comes once")
        << berlin << utc("2024-10-27T01:10:00") << QDate(2024, 10, 27) << QTime(1, 30) << utc("2024-10-26T23:30:00")
        << exists;
    QTest::newRow("Berlin autumn, the date alone from summer: summer time")
        << berlin << utc("2024-07-10T00:30:00") << QDate(2024, 10, 27) << dateOnly << utc("2024-10-27T00:30:00")
        << exists;
    QTest::newRow("Berlin autumn, the date alone from winter: winter time")
        << berlin << utc("2024-01-10T01:30:00") << QDate(2024, 10, 27) << dateOnly << utc("2024-10-27T01:30:00")
        << exists;
    QTest::newRow("Berlin spring, 2:30 does not exist")
        << berlin << utc("2024-03-31T00:30:00") << QDate(2024, 3, 31) << QTime(2, 30) << none << noSuchTime;
    QTest::newRow("Berlin spring, 1:59:59 winter time") << berlin << utc("2024-03-31T00:30:00") << QDate(2024, 3, 31)
                                                        << QTime(1, 59, 59) << utc("2024-03-31T00:59:59") << exists;
    QTest::newRow("Berlin spring, 3:00 summer time") << berlin << utc("2024-03-31T00:30:00") << QDate(2024, 3, 31)
                                                     << QTime(3, 0) << utc("2024-03-31T01:00:00") << exists;
    QTest::newRow("Berlin spring, the date alone: 2:30 moves on to 3:30")
        << berlin << utc("2024-01-10T01:30:00") << QDate(2024, 3, 31) << dateOnly << utc("2024-03-31T01:30:00")
        << exists;

    // São Paulo 2018, before Brazil gave up summer time: 24:00 -02 became 23:00 -03 on 17
    // February; 00:00 -03 became 01:00 -02 on 4 November, so that day began at 01:00.
    const QByteArray saoPaulo = "America/Sao_Paulo";
    QTest::newRow("Sao Paulo autumn, from 22:50 summer time: 23:30 summer time")
        << saoPaulo << utc("2018-02-18T00:50:00") << QDate(2018, 2, 17) << QTime(23, 30) << utc("2018-02-18T01:30:00")
        << exists;
    QTest::newRow("Sao Paulo autumn, from 23:10 standard time: 23:30 standard time")
        << saoPaulo << utc("2018-02-18T02:10:00") << QDate(2018, 2, 17) << QTime(23, 30) << utc("2018-02-18T02:30:00")
        << exists;
    QTest::newRow("Sao Paulo spring, 0:30 does not exist")
        << saoPaulo << utc("2018-11-03T12:00:00") << QDate(2018, 11, 4) << QTime(0, 30) << none << noSuchTime;
    QTest::newRow("Sao Paulo spring, 1:00 summer time") << saoPaulo << utc("2018-11-03T12:00:00") << QDate(2018, 11, 4)
                                                        << QTime(1, 0) << utc("2018-11-04T03:00:00") << exists;
    QTest::newRow("Sao Paulo spring, the date alone: 0:30 moves on to 1:30")
        << saoPaulo << utc("2018-10-01T03:30:00") << QDate(2018, 11, 4) << dateOnly << utc("2018-11-04T03:30:00")
        << exists;

    // Kathmandu is 5:45 ahead; at the start of 1986 it went from +05:30 to +05:45.
    const QByteArray kathmandu = "Asia/Kathmandu";
    QTest::newRow("Kathmandu, a quarter hour off the hours")
        << kathmandu << utc("2024-06-01T06:15:00") << QDate(2024, 6, 1) << QTime(10, 0) << utc("2024-06-01T04:15:00")
        << exists;
    QTest::newRow("Kathmandu, the date alone") << kathmandu << utc("2024-06-01T06:15:00") << QDate(1999, 12, 31)
                                               << dateOnly << utc("1999-12-31T06:15:00") << exists;
    QTest::newRow("Kathmandu 1986, the quarter hour skipped")
        << kathmandu << utc("2024-06-01T06:15:00") << QDate(1986, 1, 1) << QTime(0, 10) << none << noSuchTime;
    QTest::newRow("Kathmandu 1986, the first minute after")
        << kathmandu << utc("2024-06-01T06:15:00") << QDate(1986, 1, 1) << QTime(0, 15) << utc("1985-12-31T18:30:00")
        << exists;
    QTest::newRow("Kathmandu 1985, the last minute before")
        << kathmandu << utc("2024-06-01T06:15:00") << QDate(1985, 12, 31) << QTime(23, 59) << utc("1985-12-31T18:29:00")
        << exists;

    // Lord Howe moves its clocks by half an hour: 02:00 +10:30 became 02:30 +11 on 6 October
    // 2024; 02:00 +11 became 01:30 +10:30 on 7 April 2024.
    const QByteArray lordHowe = "Australia/Lord_Howe";
    QTest::newRow("Lord Howe spring, 2:15 does not exist")
        << lordHowe << utc("2024-10-05T14:00:00") << QDate(2024, 10, 6) << QTime(2, 15) << none << noSuchTime;
    QTest::newRow("Lord Howe spring, 2:30 summer time") << lordHowe << utc("2024-10-05T14:00:00") << QDate(2024, 10, 6)
                                                        << QTime(2, 30) << utc("2024-10-05T15:30:00") << exists;
    QTest::newRow("Lord Howe autumn, from 1:20 summer time: 1:45 summer time")
        << lordHowe << utc("2024-04-06T14:20:00") << QDate(2024, 4, 7) << QTime(1, 45) << utc("2024-04-06T14:45:00")
        << exists;
    QTest::newRow("Lord Howe autumn, from 1:35 standard time: 1:45 standard time")
        << lordHowe << utc("2024-04-06T15:05:00") << QDate(2024, 4, 7) << QTime(1, 45) << utc("2024-04-06T15:15:00")
        << exists;

    // Almaty: +07 became +06 on 31 October 2004, and +06 became +05 on 1 March 2024. From
    // +05 a reading of October 2004 has neither of its offsets: the earlier is taken.
    const QByteArray almaty = "Asia/Almaty";
    QTest::newRow("Almaty 2004 autumn, from an offset it had neither: the earlier")
        << almaty << utc("2025-06-01T07:00:00") << QDate(2004, 10, 31) << QTime(2, 30) << utc("2004-10-30T19:30:00")
        << exists;
    QTest::newRow("Almaty 2024, from +05: +05") << almaty << utc("2025-06-01T07:00:00") << QDate(2024, 2, 29)
                                                << QTime(23, 30) << utc("2024-02-29T18:30:00") << exists;

    // Apia went from -10 to +14 at the end of 29 December 2011: the 30th has no time of day at all.
    const QByteArray apia = "Pacific/Apia";
    QTest::newRow("Apia 2011, the date alone of the day skipped")
        << apia << utc("2024-06-01T00:00:00") << QDate(2011, 12, 30) << dateOnly << none << skippedDay();
    QTest::newRow("Apia 2011, a time of day on the day skipped")
        << apia << utc("2024-06-01T00:00:00") << QDate(2011, 12, 30) << QTime(12, 0) << none << skippedDay();
    QTest::newRow("Apia 2011, the last minute before") << apia << utc("2024-06-01T00:00:00") << QDate(2011, 12, 29)
                                                       << QTime(23, 59) << utc("2011-12-30T09:59:00") << exists;
    QTest::newRow("Apia 2011, the first minute after") << apia << utc("2024-06-01T00:00:00") << QDate(2011, 12, 31)
                                                       << QTime(0, 0) << utc("2011-12-30T10:00:00") << exists;
}

void TestClockRequest::target()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, now);
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(QDateTime, set);
    QFETCH(QString, refusal);
    const test::LocalZone local(zone);
    const QDateTime localNow = now.toLocalTime();
    if (zone == "Asia/Almaty" && localNow.offsetFromUtc() != 5 * 3600)
        QSKIP("this machine's zone data predate Almaty's move to +05 in 2024");

    const ClockRequest request = time.isValid() ? ClockRequest::dateAndTime(date, time) : ClockRequest::dateOnly(date);
    const QDateTime target = request.target(localNow);
    if (!set.isValid()) {
        QVERIFY2(!target.isValid(), qPrintable(target.toUTC().toString(Qt::ISODate)));
        QCOMPARE(request.whyNoTarget(), refusal);
        return;
    }
    QVERIFY(target.isValid());
    QCOMPARE(target.toUTC(), set);
    QCOMPARE(target.timeSpec(), Qt::LocalTime);
    QCOMPARE(target.date(), date);
    if (time.isValid())
        QCOMPARE(target.time(), time);
}

QTEST_MAIN(TestClockRequest)
#include "tst_clock_request.moc"
