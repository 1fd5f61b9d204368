// A week of the clock's ticks in fast time: 1,260,000 ticks of 480 ms on the
// fake clock, across the end of summer time, with the window painted as it goes.
// Resident memory after the first hour and at the end must differ by less than 1 MiB.
#include "form/form_fixture.h"

#include "clock/clock_face.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <malloc.h>
#include <unistd.h>

using namespace daywheel;
using namespace daywheel::test;

namespace {

constexpr qint64 kTickMs = 480;
constexpr qint64 kTicksPerHour = 3600 * 1000 / kTickMs;   // 7500
constexpr qint64 kTicksPerWeek = 7 * 24 * kTicksPerHour;  // 1,260,000
constexpr qint64 kTicksPerPaint = 25;                     // the window is painted every 12 s of clock time
constexpr qint64 kOneMiB = 1024 * 1024;

// Resident bytes, with the allocator's free pages handed back first so that only
// memory still in use counts.
qint64 residentBytes()
{
    malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

}  // namespace

class TestWeekOfTicks : public QObject {
    Q_OBJECT
private slots:
    void aWeekOfTicksKeepsItsMemory();
};

void TestWeekOfTicks::aWeekOfTicksKeepsItsMemory()
{
    // Wednesday before the end of summer time in Berlin (Sunday 25 October, 03:00 CEST becomes 02:00 CET).
    FormFixture f(QDateTime(QDate(2026, 10, 21), QTime(10, 15, 0)));
    auto *timer = f.form->findChild<QTimer *>(QStringLiteral("Timer1"));
    auto *face = f.form->findChild<ClockFace *>(QStringLiteral("Image1"));
    // The test delivers the ticks itself, as fast as they go.
    timer->setInterval(24 * 3600 * 1000);
    EditBox *secondField = f.editBox("Combo5");
    const QDateTime start = f.clock.now();

    QElapsedTimer elapsed;
    elapsed.start();
    qint64 afterHour = 0;
    qint64 behind = 0;  // painted ticks after which the second field did not show the clock's second
    for (qint64 tick = 1; tick <= kTicksPerWeek; ++tick) {
        f.clock.advance(kTickMs);
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        if (tick % kTicksPerPaint == 0) {
            QCoreApplication::processEvents();
            behind += secondField->text() != QString::number(f.clock.now().time().second());
        }
        if (tick == kTicksPerHour) {
            afterHour = residentBytes();
        } else if (tick % (24 * kTicksPerHour) == 0) {
            qInfo("day %lld: resident %.2f MiB", tick / (24 * kTicksPerHour), residentBytes() / double(kOneMiB));
        }
    }
    QCoreApplication::processEvents();
    const qint64 atEnd = residentBytes();
    const double seconds = elapsed.elapsed() / 1000.0;

    qInfo("%lld ticks (%s to %s) in %.1f s, %.1f us a tick", kTicksPerWeek, qPrintable(start.toString(Qt::ISODate)),
          qPrintable(f.clock.now().toString(Qt::ISODate)), seconds, seconds * 1e6 / kTicksPerWeek);
    qInfo(
        "resident after the first hour %lld bytes (%.2f MiB), at the end %lld bytes (%.2f MiB), difference %+lld bytes",
        afterHour, afterHour / double(kOneMiB), atEnd, atEnd / double(kOneMiB), atEnd - afterHour);

    // The window followed the clock all week, and after a week of real time across the
    // end of summer time it shows an hour earlier than at the start: 09:15:00.
    QCOMPARE(behind, 0);
    QCOMPARE(f.label("Label15")->text(), QStringLiteral("09:15:00"));
    const QStringList fields{f.editBox("Combo3")->text(), f.editBox("Combo4")->text(), secondField->text(),
                             f.listBox("Combo6")->currentText()};
    QCOMPARE(fields, (QStringList{"9", "15", "0", "AM"}));
    QVERIFY(face->hand(ClockFace::Second).visible);
    QVERIFY2(afterHour > 0 && atEnd > 0, "no /proc/self/statm");
    QVERIFY2(qAbs(atEnd - afterHour) < kOneMiB, "resident memory grew over the week");
}

QTEST_MAIN(TestWeekOfTicks)
#include "tst_week_of_ticks.moc"
