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
    void handEnds_data();
    void handEnds();
    void midnightLeavesEveryHandAsLaidOut();
    void hourPosition_data();
    void hourPosition();
    void angles_data();
    void angles();
    void turnsKeepTheLengths();
};

// The three hands' end points at chosen times: the quarter minutes, the hours, noon,
// midnight and the last seconds before it. Worked out apart from the program, as
// pivot + length (sin a, -cos a) in twips with 3.14 for pi: a = 3.14 * 6s / 180 for
// the second hand; 3.14 * 6m / 180 and a sixtieth of the second's for the minute
// hand; 3.14 * 6p / 180 and a 3600th of the second's for the hour hand, p its
// minute mark (5h + m / 12, a half to the even mark).
void TestHandGeometry::handEnds_data()
{
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("s");
    QTest::addColumn<QPointF>("second");
    QTest::addColumn<QPointF>("minute");
    QTest::addColumn<QPointF>("hour");
    const struct {
        int h, m, s;
        QPointF second, minute, hour;
    } rows[] = {
        {0, 0, 0, {6000.0000, 2070.0000}, {6000.0000, 2070.0000}, {6000.0000, 2250.0000}},
        {0, 0, 15, {6579.9998, 2649.5381}, {6015.1749, 2070.1986}, {6000.1744, 2250.0000}},
        {0, 0, 30, {6000.9237, 3229.9993}, {6030.3395, 2070.7941}, {6000.3489, 2250.0002}},
        {0, 0, 37, {5612.7516, 3081.7855}, {6037.4098, 2071.2077}, {6000.4303, 2250.0002}},
        {0, 0, 45, {5420.0017, 2651.3856}, {6045.4833, 2071.7861}, {6000.5233, 2250.0003}},
        {1, 0, 0, {6000.0000, 2070.0000}, {6000.0000, 2070.0000}, {6199.9080, 2303.5368}},
        {2, 0, 0, {6000.0000, 2070.0000}, {6000.0000, 2070.0000}, {6346.3039, 2449.8161}},
        {3, 0, 0, {6000.0000, 2070.0000}, {6000.0000, 2070.0000}, {6399.9999, 2649.6815}},
        {4, 0, 0, {6000.0000, 2070.0000}, {6000.0000, 2070.0000}, {6346.6223, 2849.6321}},
        {5, 0, 0, {6000.0000, 2070.0000}, {6000.0000, 2070.0000}, {6200.4596, 2996.1444}},
        {6, 0, 0, {6000.0000, 2070.0000}, {6000.0000, 2070.0000}, {6000.6371, 3049.9995}},
        {7, 0, 0, {6000.0000, 2070.0000}, {6000.0000, 2070.0000}, {5800.6440, 2996.7812}},
        {8, 0, 0, {6000.0000, 2070.0000}, {6000.0000, 2070.0000}, {5654.0153, 2850.7352}},
        {9, 0, 0, {6000.0000, 2070.0000}, {6000.0000, 2070.0000}, {5600.0011, 2650.9556}},
        {10, 0, 0, {6000.0000, 2070.0000}, {6000.0000, 2070.0000}, {5653.0602, 2450.9202}},
        {11, 0, 0, {6000.0000, 2070.0000}, {6000.0000, 2070.0000}, {5798.9894, 2304.1753}},
        {12, 0, 0, {6000.0000, 2070.0000}, {6000.0000, 2070.0000}, {5998.7259, 2250.0020}},
        {13, 0, 0, {6000.0000, 2070.0000}, {6000.0000, 2070.0000}, {6198.8034, 2302.9018}},
        {14, 6, 37, {5612.7516, 3081.7855}, {6370.3286, 2203.6181}, {6345.8809, 2449.0860}},
        {23, 59, 45, {5420.0017, 2651.3856}, {5982.9783, 2070.2498}, {5997.9751, 2250.0051}},
        {23, 59, 59, {5937.5671, 2073.3700}, {5997.1408, 2070.0070}, {5998.1379, 2250.0043}},
    };
    for (const auto &r : rows)
        QTest::addRow("%02d:%02d:%02d", r.h, r.m, r.s) << r.h << r.m << r.s << r.second << r.minute << r.hour;
}

void TestHandGeometry::handEnds()
{
    QFETCH(int, h);
    QFETCH(int, m);
    QFETCH(int, s);
    QFETCH(QPointF, second);
    QFETCH(QPointF, minute);
    QFETCH(QPointF, hour);
    const double secondTurn = secondAngle(s);
    const std::pair<TwipPoint, QPointF> ends[] = {
        {turn(kPivot, kLongRest, secondTurn), second},
        {turn(kPivot, kLongRest, minuteAngle(m, secondTurn)), minute},
        {turn(kPivot, kShortRest, hourAngle(hands::hourPosition(h, m), secondTurn)), hour},
    };
    const char *names[] = {"second", "minute", "hour"};
    for (size_t i = 0; i < std::size(ends); ++i) {
        const auto &[end, expected] = ends[i];
        // A single-precision point near 6000 twips is within 0.0003 of the exact one.
        QVERIFY2(std::fabs(end.x - expected.x()) < 0.002 && std::fabs(end.y - expected.y()) < 0.002,
                 qPrintable(QStringLiteral("%1 hand at %2, %3")
                                .arg(QLatin1String(names[i]))
                                .arg(end.x, 0, 'f', 4)
                                .arg(end.y, 0, 'f', 4)));
    }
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
    const struct {
        int h, m, position;
    } rows[] = {
        {2, 6, 10},  {2, 7, 11},  {2, 17, 11},   {2, 18, 12},   {2, 19, 12},   {2, 30, 12},   {2, 31, 13},
        {2, 41, 13}, {2, 42, 14}, {2, 43, 14},   {2, 54, 14},   {2, 55, 15},   {1, 5, 5},     {1, 6, 6},
        {1, 7, 6},   {1, 18, 6},  {1, 19, 7},    {1, 29, 7},    {1, 30, 8},    {1, 31, 8},    {1, 42, 8},
        {1, 43, 9},  {1, 53, 9},  {1, 54, 10},   {1, 55, 10},   {0, 0, 0},     {11, 59, 60},  {12, 0, 60},
        {14, 6, 70}, {14, 7, 71}, {23, 53, 119}, {23, 54, 120}, {23, 55, 120}, {23, 59, 120},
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
        << hourAngle(hands::hourPosition(3, 0), secondAngle(59)) - hourAngle(hands::hourPosition(3, 0), 0) << 0.0017
        << 0.00005;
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
        worst = std::max(
            worst, std::fabs(length(turn(kPivot, kShortRest, hourAngle(hands::hourPosition(h, m), second))) - 400));
    }
    QVERIFY2(worst < 0.001, qPrintable(QString::number(worst)));
}

QTEST_MAIN(TestHandGeometry)
#include "tst_hand_geometry.moc"
