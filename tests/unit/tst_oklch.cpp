// OKLab's lightness, chroma and hue of sRGB colours, and the way back.
#include "window/oklch.h"

#include <QColor>
#include <QTest>

using namespace daywheel;

namespace {

// Components are fractions from 0 to 1: 0x80 becomes 128/255, about 0.502.
Srgb srgbOf(const QColor &c)
{
    return {c.redF(), c.greenF(), c.blueF()};
}

}  // namespace

// The known colours hold toOkLch to figures from outside; the round trip then holds toSrgb to
// toOkLch. The round trip alone would miss an error that both ways share and cancel.
class TestOkLch : public QObject {
    Q_OBJECT
private slots:
    void knownColours_data();
    void knownColours();
    void everyColourComesBack();
    void tellsTheGamut_data();
    void tellsTheGamut();
    void hueDistanceGoesRoundTheCircle_data();
    void hueDistanceGoesRoundTheCircle();
};

// The primaries as CSS Color 4 gives them in oklch(); the two highlights worked out
// apart, through CIE XYZ and Ottosson's XYZ-to-cone matrix. A grey's hue is none.
void TestOkLch::knownColours_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<double>("L");
    QTest::addColumn<double>("C");
    QTest::addColumn<double>("h");
    // A hue of -1 stands for none: knownColours then skips the hue comparison, but still wants the
    // returned hue within its range.
    QTest::newRow("white") << QColor(QRgb(0xffffff)) << 1.0 << 0.0 << -1.0;
    QTest::newRow("black") << QColor(QRgb(0x000000)) << 0.0 << 0.0 << -1.0;
    // Lightness is not the sRGB fraction: 0.502 is about 0.216 in linear light, and the cube root
    // of that is 0.5999.
    QTest::newRow("mid grey") << QColor(QRgb(0x808080)) << 0.59987 << 0.0 << -1.0;
    QTest::newRow("red") << QColor(QRgb(0xff0000)) << 0.62796 << 0.25768 << 29.234;
    QTest::newRow("green") << QColor(QRgb(0x00ff00)) << 0.86644 << 0.29483 << 142.495;
    QTest::newRow("blue") << QColor(QRgb(0x0000ff)) << 0.45201 << 0.31321 << 264.052;
    QTest::newRow("Fusion's highlight") << QColor(QRgb(0x308cc6)) << 0.61305 << 0.12202 << 241.03;
    QTest::newRow("Breeze's highlight") << QColor(QRgb(0x3daee9)) << 0.71312 << 0.13138 << 236.04;
}

void TestOkLch::knownColours()
{
    QFETCH(QColor, colour);
    QFETCH(double, L);
    QFETCH(double, C);
    QFETCH(double, h);
    const OkLch got = toOkLch(srgbOf(colour));
    // Put together before the checks, so that whichever fails shows all three figures.
    const QString seen = QStringLiteral("L %1 C %2 h %3").arg(got.L).arg(got.C).arg(got.h);
    QVERIFY2(std::abs(got.L - L) < 5e-4, qPrintable(seen));
    QVERIFY2(std::abs(got.C - C) < 5e-4, qPrintable(seen));
    // A plain difference would go wrong at the seam of the circle: 359.99 against 0.01 is 0.02
    // apart, not 359.98.
    if (h >= 0)
        QVERIFY2(hueDistance(got.h, h) < 0.05, qPrintable(seen));
    // Holds for greys too: whatever hue they get must be at least 0 and below 360.
    QVERIFY2(got.h >= 0 && got.h < 360, qPrintable(seen));
}

// A wrong figure in either way's matrices shows as a colour that does not come back
// (the published inverses agree to some 2e-6, far below one step of 8 bits).
void TestOkLch::everyColourComesBack()
{
    double worst = 0;
    // Steps of 15 land on both 0 and 255, giving 18 values a channel and 5832 colours, with the
    // primaries, white, black and a run of greys among them.
    for (int r = 0; r <= 255; r += 15)
        for (int g = 0; g <= 255; g += 15)
            for (int b = 0; b <= 255; b += 15) {
                const Srgb colour = srgbOf(QColor(r, g, b));
                const Srgb back = toSrgb(toOkLch(colour));
                worst = std::max(
                    {worst, std::abs(back.r - colour.r), std::abs(back.g - colour.g), std::abs(back.b - colour.b)});
            }
    // One step of 8 bits is 1/255, about 0.0039, so this bound is some 390 times finer.
    QVERIFY2(worst < 1e-5, qPrintable(QString::number(worst)));
}

void TestOkLch::tellsTheGamut_data()
{
    QTest::addColumn<double>("L");
    QTest::addColumn<double>("C");
    QTest::addColumn<double>("h");
    QTest::addColumn<bool>("in");
    // Red lies on the gamut's edge; its chroma is cut from 0.25768 to 0.2576 to stay just inside,
    // while 0.27 below is clearly out.
    QTest::newRow("red itself") << 0.62796 << 0.2576 << 29.234 << true;
    QTest::newRow("redder than red") << 0.62796 << 0.27 << 29.234 << false;
    QTest::newRow("a grey") << 0.5 << 0.0 << 0.0 << true;
    // At lightness 0 the only real colour is black, so any chroma there is out of gamut.
    QTest::newRow("blue as dark as black") << 0.0 << 0.1 << 264.0 << false;
    QTest::newRow("lighter than white") << 1.01 << 0.0 << 0.0 << false;
}

void TestOkLch::tellsTheGamut()
{
    QFETCH(double, L);
    QFETCH(double, C);
    QFETCH(double, h);
    QFETCH(bool, in);
    QCOMPARE(inGamut(toSrgb({L, C, h}), 1e-4), in);
}

void TestOkLch::hueDistanceGoesRoundTheCircle_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("distance");
    QTest::newRow("the same") << 241.0 << 241.0 << 0.0;
    QTest::newRow("either way round") << 236.0 << 241.0 << 5.0;
    // The plain difference is 355; the shorter way round is 360 - 355 = 5.
    QTest::newRow("across 0") << 358.0 << 3.0 << 5.0;
    QTest::newRow("opposite") << 90.0 << 270.0 << 180.0;
}

void TestOkLch::hueDistanceGoesRoundTheCircle()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, distance);
    QCOMPARE(hueDistance(a, b), distance);
    // The order of the two hues must not matter.
    QCOMPARE(hueDistance(b, a), distance);
}

QTEST_APPLESS_MAIN(TestOkLch)
#include "tst_oklch.moc"
