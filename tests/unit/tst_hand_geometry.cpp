// The hands' angles with 3.14 for pi, turning a hand from its rest, the hour position.
#include "clock/hand_geometry.h"

#include <QTest>
#include <cmath>

using namespace daywheel;
using namespace daywheel::hands;

namespace {

const TwipPoint kPivot{6000, 2650};
const TwipPoint kLongRest{6000, 2070};   // second and minute hand, 580 long
const TwipPoint kShortRest{6000, 2250};  // hour hand, 400 long

double length(TwipPoint end)
{
    return std::hypot(double(end.x) - kPivot.x, double(end.y) - kPivot.y);
}

}  // namespace

class TestHandGeometry : public QObject {
    Q_OBJECT
private slots:
    void secondHandEnd_data();
    void secondHandEnd();
    void midnightLeavesEveryHandAsLaidOut();
    void hourPosition_data();
    void hourPosition();
    void angles_data();
    void angles();
    void turnsKeepTheLengths();
    void sineNearTheLibrarys_data();
    void sineNearTheLibrarys();
    void everyEndAsTheLibrarySineGivesIt();
};

// Expected points worked out apart, as pivot + 580 (sin a, -cos a), with a = 3.14 * 6s / 180.
void TestHandGeometry::secondHandEnd_data()
{
    QTest::addColumn<int>("s");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::newRow("s = 15: 580 right, 0.46 above") << 15 << 6579.9998 << 2649.5381;
    QTest::newRow("s = 30: 0.92 right, 580 below") << 30 << 6000.9237 << 3229.9993;
    QTest::newRow("s = 45") << 45 << 5420.0017 << 2651.3856;
    QTest::newRow("s = 37") << 37 << 5612.7516 << 3081.7855;
}

void TestHandGeometry::secondHandEnd()
{
    QFETCH(int, s);
    QFETCH(double, x);
    QFETCH(double, y);
    const TwipPoint end = turn(kPivot, kLongRest, secondAngle(s));
    QVERIFY2(std::fabs(end.x - x) < 0.01, qPrintable(QString::number(end.x, 'f', 4)));
    QVERIFY2(std::fabs(end.y - y) < 0.01, qPrintable(QString::number(end.y, 'f', 4)));
}

void TestHandGeometry::midnightLeavesEveryHandAsLaidOut()
{
    const double second = secondAngle(0);
    QCOMPARE(hands::hourPosition(0, 0), 0);
    QCOMPARE(turn(kPivot, kLongRest, second), kLongRest);
    QCOMPARE(turn(kPivot, kLongRest, minuteAngle(0, second)), kLongRest);
    QCOMPARE(turn(kPivot, kShortRest, hourAngle(hands::hourPosition(0, 0), second)), kShortRest);
}

// Minute m / 12 is a half at 6, 18, 30, 42 and 54; 5h is even or odd with h, so
// an even hour steps at 7, 18, 31, 42, 55 and an odd one at 6, 19, 30, 43, 54.
void TestHandGeometry::hourPosition_data()
{
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("position");
    const struct { int h, m, position; } rows[] = {
        {2, 6, 10},  {2, 7, 11},  {2, 17, 11}, {2, 18, 12}, {2, 19, 12}, {2, 30, 12},
        {2, 31, 13}, {2, 41, 13}, {2, 42, 14}, {2, 43, 14}, {2, 54, 14}, {2, 55, 15},
        {1, 5, 5},   {1, 6, 6},   {1, 7, 6},   {1, 18, 6},  {1, 19, 7},  {1, 29, 7},
        {1, 30, 8},  {1, 31, 8},  {1, 42, 8},  {1, 43, 9},  {1, 53, 9},  {1, 54, 10},
        {1, 55, 10},
        {0, 0, 0},   {11, 59, 60}, {12, 0, 60}, {14, 6, 70}, {14, 7, 71},
        {23, 53, 119}, {23, 54, 120}, {23, 55, 120}, {23, 59, 120},
    };
    for (const auto &r : rows)
        QTest::addRow("%02d:%02d", r.h, r.m) << r.h << r.m << r.position;
}

void TestHandGeometry::hourPosition()
{
    QFETCH(int, h);
    QFETCH(int, m);
    QFETCH(int, position);
    QCOMPARE(hands::hourPosition(h, m), position);
}

// The dial's own numbers, with 3.14 standing for pi.
void TestHandGeometry::angles_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("within");
    QTest::newRow("s = 15 is a quarter turn of 1.57") << secondAngle(15) << 1.57 << 1e-12;
    QTest::newRow("s = 30 is a half turn of 3.14") << secondAngle(30) << 3.14 << 1e-12;
    QTest::newRow("minute 30 at s = 30: 3.14 and a sixtieth")
        << minuteAngle(30, secondAngle(30)) << 3.14 + 3.14 / 60 << 1e-12;
    QTest::newRow("2:06 in the afternoon is 6.28 on")
        << hourAngle(hands::hourPosition(14, 6), 0) - hourAngle(hands::hourPosition(2, 6), 0) << 6.28 << 1e-12;
    QTest::newRow("s = 59 adds 0.0017 to the hour")
        << hourAngle(hands::hourPosition(3, 0), secondAngle(59)) - hourAngle(hands::hourPosition(3, 0), 0)
        << 0.0017 << 0.00005;
}

void TestHandGeometry::angles()
{
    QFETCH(double, angle);
    QFETCH(double, expected);
    QFETCH(double, within);
    QVERIFY2(std::fabs(angle - expected) < within, qPrintable(QString::number(angle, 'g', 17)));
}

// Every tick of a whole day, each hand turned from its rest: the lengths stay,
// up to the single-precision rounding of the end point.
void TestHandGeometry::turnsKeepTheLengths()
{
    double worst = 0;
    for (int t = 0; t < 24 * 3600; ++t) {
        const int h = t / 3600, m = t / 60 % 60, s = t % 60;
        const double second = secondAngle(s);
        worst = std::max(worst, std::fabs(length(turn(kPivot, kLongRest, second)) - 580));
        worst = std::max(worst, std::fabs(length(turn(kPivot, kLongRest, minuteAngle(m, second))) - 580));
        worst = std::max(worst, std::fabs(length(turn(kPivot, kShortRest, hourAngle(hands::hourPosition(h, m), second))) - 400));
    }
    QVERIFY2(worst < 0.001, qPrintable(QString::number(worst)));
}

namespace {

// The turn as the C library's sine and cosine give it: the hands' end points before
// the dial had a sine of its own.
TwipPoint turnByTheLibrary(TwipPoint pivot, TwipPoint rest, double angle)
{
    const double dx = double(rest.x) - pivot.x;
    const double dy = double(rest.y) - pivot.y;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {float(pivot.x + c * dx - s * dy), float(pivot.y + c * dy + s * dx)};
}

// Units in the last place between a and b (doubles of one sign).
double ulpsApart(double a, double b)
{
    return std::fabs(a - b) / (std::nextafter(std::fabs(b), 1e300) - std::fabs(b));
}

}  // namespace

// The dial's sine against the library's, which is within one unit: together within
// one and a half wherever a hand can point, and a turn or two either way.
void TestHandGeometry::sineNearTheLibrarys_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::newRow("a turn") << 0.0 << 6.3;
    QTest::newRow("the hour hand's second turn") << 6.3 << 12.7;
    QTest::newRow("backwards") << -12.7 << 0.0;
    QTest::newRow("near a quarter turn") << 1.5707 << 1.5709;
    QTest::newRow("near zero") << -1e-3 << 1e-3;
    QTest::newRow("ten turns") << 60.0 << 63.9;
}

void TestHandGeometry::sineNearTheLibrarys()
{
    QFETCH(double, from);
    QFETCH(double, to);
    double worst = 0;
    const int steps = 200000;
    for (int i = 0; i <= steps; ++i) {
        const double a = from + (to - from) * i / steps;
        const SineCosine own = sineCosine(a);
        for (const auto &[mine, library] : {std::pair{own.sine, std::sin(a)}, std::pair{own.cosine, std::cos(a)}}) {
            QVERIFY2(std::signbit(mine) == std::signbit(library) || std::fabs(library) < 1e-15,
                     qPrintable(QString::number(a, 'g', 17)));
            if (library != 0)
                worst = std::max(worst, ulpsApart(mine, library));
        }
    }
    QVERIFY2(worst <= 1.5, qPrintable(QString::number(worst)));
}

// What the screen shows: every hand's end at every second of the day is the point it
// was with the library's sine, to the last bit of its single precision.
void TestHandGeometry::everyEndAsTheLibrarySineGivesIt()
{
    int differ = 0;
    for (int t = 0; t < 24 * 3600; ++t) {
        const int h = t / 3600, m = t / 60 % 60, s = t % 60;
        const double second = secondAngle(s);
        const std::pair<TwipPoint, double> hands[] = {{kLongRest, second},
                                                      {kLongRest, minuteAngle(m, second)},
                                                      {kShortRest, hourAngle(hands::hourPosition(h, m), second)}};
        for (const auto &[rest, angle] : hands)
            differ += !(turn(kPivot, rest, angle) == turnByTheLibrary(kPivot, rest, angle));
    }
    QCOMPARE(differ, 0);
}

QTEST_MAIN(TestHandGeometry)
#include "tst_hand_geometry.moc"
