// The window as laid out: places, texts, colours, stacking, tab order, focus.
#include "form_fixture.h"

#include "clock/clock_face.h"
#include "window/oklch.h"
#include "window/scheme_colours.h"

#include <QFrame>
#include <QHash>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>

using namespace daywheel;
using namespace daywheel::test;

class TestWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { f = std::make_unique<FormFixture>(at(2024, 3, 5)); }
    void cleanup() { f.reset(); }

    void isAFixedWindowCaptionedDaywheel();
    void placesControls_data();
    void placesControls();
    void showsTextsAsCreated();
    void stacksControls_data();
    void stacksControls();
    void tabsInOrderFromTheMonthBox();
    void keepsText2HiddenAndOutOfReach();
    void listsMonthsAndAmPm();
    void measuresContrastAsWcag_data();
    void measuresContrastAsWcag();
    void readableOnMovesTheLightnessOnly_data();
    void readableOnMovesTheLightnessOnly();
    void schemeInksAnswerEachPairingAsInkIn_data();
    void schemeInksAnswerEachPairingAsInkIn();
    void theDesktopFontStaysForMessageBoxes();
    void readableInEveryScheme_data();
    void readableInEveryScheme();
    void paintsTheSeparatorWhite();
    void laysOutTheHands();
    void leftAlignedTextsStayLeftInRightToLeftLocales();
    void theArrowsPointAsDesignedInRightToLeftLocales();

private:
    std::unique_ptr<FormFixture> f;
};

void TestWindow::isAFixedWindowCaptionedDaywheel()
{
    Form1 *w = f->form.get();
    QCOMPARE(w->windowTitle(), QStringLiteral("Daywheel"));
    QCOMPARE(w->size(), QSize(554, 385));
    QCOMPARE(w->minimumSize(), QSize(554, 385));
    QCOMPARE(w->maximumSize(), QSize(554, 385));
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(w->geometry().topLeft(), QPoint(88, 123));
    QCOMPARE(w->palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
}

// Twips from the design, divided by 15.
void TestWindow::placesControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    const struct {
        const char *name;
        int l, t, w, h;
    } rows[] = {
        {"Label11", 360, 120, 2895, 375},    {"Label12", 960, 660, 1185, 375},    {"Label13", 2190, 660, 1185, 345},
        {"Text1", 480, 1080, 2595, 3105},    {"Frame1", 510, 1110, 2535, 285},    {"Frame2", 540, 1380, 2475, 2775},
        {"Label1", -30, 0, 375, 255},        {"Label2", 360, 0, 285, 255},        {"Label3", 720, 0, 255, 255},
        {"Label7", 2160, 0, 375, 255},       {"Label9", 390, 2400, 495, 255},     {"Label10", 990, 2400, 1215, 255},
        {"Combo1", 210, 4650, 1335, 315},    {"Command3", 1560, 4680, 255, 255},  {"Command4", 1800, 4680, 255, 255},
        {"Combo2", 2220, 4650, 855, 315},    {"Command1", 3060, 4680, 255, 255},  {"Command2", 3270, 4680, 255, 255},
        {"Command5", 960, 5100, 1575, 315},  {"Text2", 1200, 5040, 1095, 375},    {"Label14", 4920, 120, 2025, 465},
        {"Label15", 4980, 690, 2055, 315},   {"Image1", 4410, 1080, 3120, 3105},  {"Combo3", 4080, 4680, 915, 315},
        {"Combo4", 5250, 4680, 855, 315},    {"Combo5", 6270, 4680, 855, 315},    {"Combo6", 7290, 4680, 825, 315},
        {"Command6", 5280, 5160, 1815, 375}, {"Label8_0", 0, 120, 255, 255},      {"Label8_6", 2160, 120, 255, 255},
        {"Label8_38", 1080, 1920, 255, 255}, {"Label8_41", 2160, 1920, 255, 255},
    };
    for (const auto &r : rows)
        QTest::newRow(r.name) << QString::fromLatin1(r.name) << QRect(r.l, r.t, r.w, r.h);
}

void TestWindow::placesControls()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    const QRect pixels(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15);
    QCOMPARE(f->find<QWidget>(name)->geometry(), pixels);
}

void TestWindow::showsTextsAsCreated()
{
    QCOMPARE(f->label("Label11")->text(), QStringLiteral("DAYWHEEL"));
    QCOMPARE(f->label("Label14")->text(), QStringLiteral("CLOCK"));
    QCOMPARE(f->label("Label9")->text(), QStringLiteral("Today "));
    const QStringList headings = {"  S", "M", "T", "W", "T", "F", "S"};
    for (int i = 0; i < 7; ++i)
        QCOMPARE(f->label(qPrintable(QStringLiteral("Label%1").arg(i + 1)))->text(), headings[i]);
    QCOMPARE(f->button("Command1")->text(), QStringLiteral("<"));
    QCOMPARE(f->button("Command2")->text(), QStringLiteral(">"));
    QCOMPARE(f->button("Command3")->text(), QStringLiteral("<"));
    QCOMPARE(f->button("Command4")->text(), QStringLiteral(">"));
    QCOMPARE(f->button("Command5")->text(), QStringLiteral("Set as current date"));
    QCOMPARE(f->button("Command6")->text(), QStringLiteral("Set the time"));
    QVERIFY(f->label("Label11")->font().bold() && f->label("Label11")->font().italic());
    QCOMPARE(f->label("Label11")->font().pointSizeF(), 12.0);
    QVERIFY(f->label("Label12")->font().bold() && !f->label("Label12")->font().italic());
    QCOMPARE(f->label("Label12")->font().pointSizeF(), 8.25);
}

// What the user clicks is what shows there: no control lies under another, or outside the
// window, where it would take no click (the day cells lie in their frame, above the grid's
// keyboard box; "Set as current date" above the hidden text box it covers).
void TestWindow::stacksControls_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name :
         {"Combo1", "Command3", "Command4", "Combo2", "Command1", "Command2", "Command5", "Combo3", "Combo4", "Combo5",
          "Combo6", "Command6", "Label8_0", "Label8_6", "Label8_20", "Label8_41", "Image1"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestWindow::stacksControls()
{
    QFETCH(QString, name);
    Form1 *form = f->form.get();
    auto *control = f->find<QWidget>(name);
    const QRect shown(control->mapTo(form, QPoint()), control->size());
    QVERIFY2(form->rect().contains(shown), qPrintable(name));
    // Where one aims: the middle (the arrows overlap at their edges as designed, the later on top).
    QWidget *hit = form->childAt(shown.center());
    QVERIFY2(
        hit == control || control->isAncestorOf(hit),
        qPrintable(QStringLiteral("%1 is under %2").arg(name, hit ? hit->objectName() : QStringLiteral("nothing"))));
    QCOMPARE(f->find<QWidget>("Label8_0")->parentWidget(), f->find<QWidget>("Frame2"));
    QCOMPARE(f->find<QWidget>("Label1")->parentWidget(), f->find<QWidget>("Frame1"));
}

void TestWindow::tabsInOrderFromTheMonthBox()
{
    QCOMPARE(QApplication::focusWidget(), f->find<QWidget>("Combo1"));
    const QStringList order = {"Command3", "Command4", "Combo2", "Command1", "Command2", "Text1", "Command5",
                               "Combo3",   "Combo4",   "Combo5", "Combo6",   "Command6", "Combo1"};
    for (const QString &next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focused = QApplication::focusWidget();
        // An editable box's line edit holds the focus for its box.
        while (focused && !focused->objectName().startsWith(QLatin1String("Com")) && focused->objectName() != u"Text1")
            focused = focused->parentWidget();
        QCOMPARE(focused ? focused->objectName() : QString(), next);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), f->find<QWidget>("Command6"));
}

void TestWindow::keepsText2HiddenAndOutOfReach()
{
    auto *text2 = f->find<QLineEdit>("Text2");
    QVERIFY(!text2->isVisible());
    QCOMPARE(text2->focusPolicy(), Qt::NoFocus);
    for (int i = 0; i < kDayCells; ++i)
        QCOMPARE(f->cell(i)->focusPolicy(), Qt::NoFocus);
}

void TestWindow::listsMonthsAndAmPm()
{
    ListBox *months = f->listBox("Combo1");
    QCOMPARE(months->count(), 12);
    QCOMPARE(months->itemText(0), QStringLiteral("JANUARY"));
    QCOMPARE(months->itemText(11), QStringLiteral("DECEMBER"));
    ListBox *amPm = f->listBox("Combo6");
    QCOMPARE(amPm->count(), 2);
    QCOMPARE(amPm->itemText(0), QStringLiteral("AM"));
    QCOMPARE(amPm->itemText(1), QStringLiteral("PM"));
    QCOMPARE(amPm->currentIndex(), -1);
    QCOMPARE(f->editBox("Combo3")->text(), QStringLiteral("Combo3"));
    QCOMPARE(f->editBox("Combo4")->text(), QStringLiteral("Combo4"));
    QCOMPARE(f->editBox("Combo5")->text(), QStringLiteral("Combo5"));
}

namespace {

// The scheme Qt 6.4 gives with QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
// (its Fusion palette for a dark desktop), as read from QApplication::palette().
QPalette adwaitaDark()
{
    QPalette p(QColor(0xf0f0f0), QColor(0x323232), QColor(0x4b4b4b), QColor(0x212121), QColor(0x262626),
               QColor(0xf0f0f0), QColor(0x4b4b4b), QColor(0x242424), QColor(0x323232));
    p.setColor(QPalette::Midlight, QColor(0x2a2a2a));
    p.setColor(QPalette::ButtonText, QColor(0xf0f0f0));
    p.setColor(QPalette::Shadow, QColor(0x191919));
    p.setColor(QPalette::Highlight, QColor(0x308cc6));
    p.setColor(QPalette::HighlightedText, QColor(0xf0f0f0));
    return p;
}

// Plasma's Breeze Dark: its highlight is too pale for the window's grey.
QPalette breezeDark()
{
    QPalette p(QColor(0xeff0f1), QColor(0x31363b), QColor(0x474d54), QColor(0x1d2023), QColor(0x2a2e32),
               QColor(0xeff0f1), QColor(0xffffff), QColor(0x232629), QColor(0x31363b));
    p.setColor(QPalette::ButtonText, QColor(0xeff0f1));
    p.setColor(QPalette::Highlight, QColor(0x3daee9));
    p.setColor(QPalette::HighlightedText, QColor(0xeff0f1));
    return p;
}

// The default light scheme with a highlight paler than any heading could be written in.
QPalette paleHighlight()
{
    QPalette p = QApplication::palette();
    p.setColor(QPalette::Highlight, QColor(0xa0d0ff));
    return p;
}

// A dark scheme whose navy highlight stands out from the grey as it is.
QPalette navyHighlight()
{
    QPalette p = adwaitaDark();
    p.setColor(QPalette::Highlight, QColor(0x000080));
    return p;
}

OkLch lchOf(const QColor &c)
{
    return toOkLch({c.redF(), c.greenF(), c.blueF()});
}

// `c` at another lightness, as near as sRGB holds it.
QColor atLightness(const OkLch &c, double lightness)
{
    const Srgb s = toSrgb({lightness, c.C, c.h});
    return QColor::fromRgbF(float(std::clamp(s.r, 0.0, 1.0)), float(std::clamp(s.g, 0.0, 1.0)),
                            float(std::clamp(s.b, 0.0, 1.0)));
}

// Below this chroma a colour is a grey, whose hue is noise.
constexpr double kGrey = 0.02;

QColor commonest(const QImage &image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb most = 0;
    int seen = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > seen)
            std::tie(most, seen) = std::tuple(it.key(), it.value());
    return QColor(most);
}

// A text as shot: its ink is the glyph pixel farthest from the box's commonest colour;
// its ground, the pixel nearest to the ink among those two pixels or more away from
// any glyph pixel (a button's face is shaded), which stands out from the commonest
// colour at least 1.1:1.
struct Measured {
    QColor ink, ground;
    double ratio = 1;
};

Measured measureText(const QImage &area)
{
    const QColor common = commonest(area);
    Measured m{common, common, 1};
    double farthest = 1;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            if (const double c = contrastRatio(QColor(area.pixel(x, y)), common); c > farthest)
                std::tie(farthest, m.ink) = std::tuple(c, QColor(area.pixel(x, y)));
    const double glyph = std::min(1.1, farthest);
    auto nearGlyph = [&](int x, int y) {
        for (int v = std::max(0, y - 2); v <= std::min(area.height() - 1, y + 2); ++v)
            for (int u = std::max(0, x - 2); u <= std::min(area.width() - 1, x + 2); ++u)
                if (contrastRatio(QColor(area.pixel(u, v)), common) >= glyph)
                    return true;
        return false;
    };
    m.ratio = farthest;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            if (!nearGlyph(x, y))
                if (const double c = contrastRatio(m.ink, QColor(area.pixel(x, y))); c < m.ratio)
                    std::tie(m.ratio, m.ground) = std::tuple(c, QColor(area.pixel(x, y)));
    return m;
}

// A hand against the dial it crosses, seen without it: the pixel that stands out most.
Measured measureHand(const QImage &with, const QImage &without)
{
    Measured m;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (const double c = contrastRatio(QColor(with.pixel(x, y)), QColor(without.pixel(x, y))); c > m.ratio)
                m = {QColor(with.pixel(x, y)), QColor(without.pixel(x, y)), c};
    return m;
}

}  // namespace

// The measure of the test below, against the figures WCAG 2 gives.
void TestWindow::measuresContrastAsWcag_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("the same colour") << QColor(0x308cc6) << QColor(0x308cc6) << 1.0;
    QTest::newRow("#767676 on white, the least grey for 4.5") << QColor(0x767676) << QColor(Qt::white) << 4.54;
    QTest::newRow("either way round") << QColor(Qt::white) << QColor(0x767676) << 4.54;
    QTest::newRow("#308cc6 on #e0e0e0") << QColor(0x308cc6) << QColor(0xe0e0e0) << 2.79;
    QTest::newRow("a dark channel, on the linear part of sRGB's curve")
        << QColor(0x0a0a0a) << QColor(Qt::black) << 1.06;
}

void TestWindow::measuresContrastAsWcag()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(std::abs(contrastRatio(a, b) - ratio) < 0.01, qPrintable(QString::number(contrastRatio(a, b))));
}

// A colour that stands out too little moves in lightness alone, away from its ground
// (unless black or white that way cannot reach the ratio), just far enough, its chroma
// cut only where sRGB holds none so strong, its hue kept.
void TestWindow::readableOnMovesTheLightnessOnly_data()
{
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<double>("least");
    QTest::addColumn<int>("way");  // -1 darker, 0 as it is, 1 lighter
    QTest::newRow("Fusion's blue on the grey") << QColor(0x308cc6) << QColor(0xe0e0e0) << 4.5 << -1;
    QTest::newRow("a pale blue on the grey") << QColor(0xa0d0ff) << QColor(0xe0e0e0) << 4.5 << -1;
    QTest::newRow("navy on the grey stays") << QColor(0x000080) << QColor(0xe0e0e0) << 4.5 << 0;
    QTest::newRow("light grey text on the grey") << QColor(0xf0f0f0) << QColor(0xe0e0e0) << 4.5 << -1;
    QTest::newRow("dark text on a dark face") << QColor(0x202020) << QColor(0x4b4b4b) << 4.5 << 1;
    QTest::newRow("pure blue on black: lighter, less chroma") << QColor(0x0000ff) << QColor(Qt::black) << 4.5 << 1;
    QTest::newRow("mid grey ground: black cannot reach 4.5, white can")
        << QColor(0x555555) << QColor(0x666666) << 4.5 << 1;
    QTest::newRow("a hand on the dial") << QColor(0xf0f0f0) << QColor(0xe4ddcc) << 3.0 << -1;
    QTest::newRow("red on white") << QColor(0xff0000) << QColor(Qt::white) << 4.5 << -1;
}

void TestWindow::readableOnMovesTheLightnessOnly()
{
    QFETCH(QColor, ink);
    QFETCH(QColor, ground);
    QFETCH(double, least);
    QFETCH(int, way);
    const QColor got = readableOn(ink, ground, least);
    const QString seen = QStringLiteral("%1, %2:1").arg(got.name()).arg(contrastRatio(got, ground));
    QVERIFY2(contrastRatio(got, ground) >= least, qPrintable(seen));
    const OkLch before = lchOf(ink), after = lchOf(got);
    QCOMPARE(after.L < before.L - 1e-3 ? -1 : after.L > before.L + 1e-3 ? 1 : 0, way);
    if (way == 0)
        QCOMPARE(got, ink);
    else  // just far enough: a hundredth of lightness back would not do
        QVERIFY2(contrastRatio(atLightness(after, after.L - way * 0.01), ground) < least, qPrintable(seen));
    QVERIFY2(after.C <= before.C + 2e-3, qPrintable(seen));
    if (before.C > kGrey)
        QVERIFY2(hueDistance(after.h, before.h) <= 5,
                 qPrintable(QStringLiteral("hue %1 from %2").arg(after.h).arg(before.h)));
}

// The inks of a scheme are worked out once a pairing: a pairing asked again, or one that
// shares its ink, its ground or its least contrast with another, gets what inkIn gives it.
void TestWindow::schemeInksAnswerEachPairingAsInkIn_data()
{
    QTest::addColumn<QPalette>("scheme");
    QTest::newRow("Qt's default") << QApplication::palette();
    QTest::newRow("Adwaita dark") << adwaitaDark();
    QTest::newRow("pale highlight #A0D0FF") << paleHighlight();
}

void TestWindow::schemeInksAnswerEachPairingAsInkIn()
{
    QFETCH(QPalette, scheme);
    using layout::Colour;
    const Pairing pairings[] = {
        {Colour::Highlight, Colour::WindowGrey, kTextContrast},  // the headings
        {Colour::Highlight, Colour::WindowGrey, kGraphicContrast}, {Colour::Highlight, Colour::Dial, kTextContrast},
        {Colour::ButtonText, Colour::Dial, kGraphicContrast},  // the hands
        {Colour::ButtonText, Colour::Light, kTextContrast},    // the faced buttons
        {Colour::WindowText, Colour::TitleBarText, kTextContrast}, {Colour::Default, Colour::WindowGrey, kTextContrast},
    };
    SchemeInks inks(scheme);
    for (int round = 0; round < 2; ++round)
        for (const Pairing &p : pairings)
            QCOMPARE(inks.of(p), inkIn(p, scheme));
}

// The window makes its controls while the application font is its own 8 points; then
// the desktop's font is back for what comes later (message boxes), and the controls
// keep their 8 points whatever size the desktop's is.
void TestWindow::theDesktopFontStaysForMessageBoxes()
{
    const QFont before = QApplication::font();
    QFont desktop = before;
    desktop.setPointSizeF(11);
    QApplication::setFont(desktop);
    f = std::make_unique<FormFixture>(at(2024, 3, 5));
    const QFont after = QApplication::font();
    QApplication::setFont(before);
    QCOMPARE(after, desktop);
    for (const char *name : {"Label9", "Label8_0", "Combo3", "Combo5"}) {
        const QWidget *w = f->find(QString::fromLatin1(name));
        QCOMPARE(w->font().pointSizeF(), 8.0);
        if (const auto *box = qobject_cast<const EditBox *>(w))
            QCOMPARE(box->lineEdit()->font().pointSizeF(), 8.0);
    }
}

// The design's fixed backgrounds stay as they are whatever the scheme: the window's
// grey, the white cells, the pale dial; the backgrounds that are roles stay the scheme's.
// Every text stands out at least 4.5:1 from what it is written on and every hand 3:1
// from the dial, measured in the window as drawn; a colour moved to get there keeps the
// scheme's hue within 5 degrees. Each row prints its table: text, ratio, ink, shift.
void TestWindow::readableInEveryScheme_data()
{
    QTest::addColumn<QPalette>("scheme");
    QTest::addColumn<bool>("whileOpen");  // the desktop switches the scheme while the window is open
    QTest::newRow("Qt's default") << QApplication::palette() << false;
    QTest::newRow("Adwaita dark") << adwaitaDark() << false;
    QTest::newRow("Adwaita dark, switched to while open") << adwaitaDark() << true;
    QTest::newRow("Breeze Dark") << breezeDark() << false;
    QTest::newRow("pale highlight #A0D0FF") << paleHighlight() << false;
    QTest::newRow("navy highlight #000080") << navyHighlight() << false;
}

void TestWindow::readableInEveryScheme()
{
    QFETCH(QPalette, scheme);
    QFETCH(bool, whileOpen);
    f.reset();
    const QPalette before = QApplication::palette();
    const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
    if (!whileOpen)
        QApplication::setPalette(scheme);
    f = std::make_unique<FormFixture>(at(2024, 3, 5, 10, 15, 30));
    QVERIFY(QMetaObject::invokeMethod(f->find<QTimer>("Timer1"), "timeout", Qt::DirectConnection));
    if (whileOpen) {
        QApplication::setPalette(scheme);
        QCoreApplication::processEvents();  // the window hears of it as a posted change of its palette
    }

    Form1 *form = f->form.get();
    // The window at two device pixels a pixel, where the thinnest stroke (a "T"'s stem, the
    // one-pixel second hand) covers whole pixels and so shows its colour unmixed; at 1x an
    // 8-point stem straddles two columns and no pixel of it is the text's colour.
    auto sharpShot = [form] {
        QImage image(form->size() * 2, QImage::Format_RGB32);
        image.setDevicePixelRatio(2);
        form->render(&image);
        return image;
    };
    // What shows of a control (Label1's left end lies outside its frame); of a button, its caption's room.
    auto shotOf = [form](const QImage &window, const QString &name) {
        QWidget *w = form->findChild<QWidget *>(name);
        QRect shown = w->visibleRegion().boundingRect();
        if (auto *button = qobject_cast<QPushButton *>(w)) {
            QStyleOptionButton option;
            option.initFrom(button);
            shown = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        }
        const QRect place = shown.translated(w->mapTo(form, QPoint()));
        return window.copy(QRect(place.topLeft() * 2, place.size() * 2));
    };
    // Each text, the role its ink comes from (NoRole: a fixed colour) and what it stands on:
    // the window's grey, a role as the scheme gives it, a button's shaded face or a fixed cell.
    enum Ground { Grey, Role, Face, Cell };
    const struct {
        const char *name;
        QPalette::ColorRole ink;
        Ground ground;
    } texts[] = {
        {"Label11", QPalette::Highlight, Grey},  // DAYWHEEL
        {"Label12", QPalette::Highlight, Grey},  // the month
        {"Label13", QPalette::Highlight, Grey},  // the year
        {"Label14", QPalette::Highlight, Grey},  // CLOCK
        {"Label15", QPalette::Highlight, Grey},  // the time
        {"Label1", QPalette::WindowText, Grey},
        {"Label2", QPalette::WindowText, Grey},
        {"Label3", QPalette::WindowText, Grey},
        {"Label4", QPalette::WindowText, Grey},
        {"Label5", QPalette::WindowText, Grey},
        {"Label6", QPalette::WindowText, Grey},
        {"Label7", QPalette::WindowText, Grey},
        {"Label9", QPalette::WindowText, Role},   // "Today ", on the title-bar text role
        {"Label10", QPalette::WindowText, Role},  // its date
        {"Command5", QPalette::ButtonText, Face},
        {"Command6", QPalette::ButtonText, Face},
        {"Label8_5", QPalette::NoRole, Cell},  // a day: black on white
        {"Label8_9", QPalette::NoRole, Cell},  // today: white on blue
    };
    const QString scheme_ = QString::fromLatin1(QTest::currentDataTag());
    auto check = [&](const QString &name, QPalette::ColorRole role, const Measured &m, double least) {
        const QColor given = role == QPalette::NoRole ? m.ink : scheme.color(QPalette::Active, role);
        const OkLch g = lchOf(given), drawn = lchOf(m.ink);
        const bool moved = m.ink != given;
        const double shift = moved && g.C > kGrey ? hueDistance(drawn.h, g.h) : 0;
        qInfo("%-8s %-36s %5.2f:1  %s on %s  %s", qPrintable(name), qPrintable(scheme_), m.ratio,
              qPrintable(m.ink.name()), qPrintable(m.ground.name()),
              moved ? qPrintable(QStringLiteral("moved from %1, hue %2 deg").arg(given.name()).arg(shift, 0, 'f', 1))
                    : "the scheme's own");
        QVERIFY2(m.ratio >= least, qPrintable(QStringLiteral("%1 stands out %2:1 only, %3 on %4")
                                                  .arg(name)
                                                  .arg(m.ratio, 0, 'f', 2)
                                                  .arg(m.ink.name(), m.ground.name())));
        QVERIFY2(shift <= 5, qPrintable(QStringLiteral("%1's hue moved %2 degrees").arg(name).arg(shift)));
    };
    const QImage window = sharpShot();
    for (const auto &text : texts) {
        const QString name = QString::fromLatin1(text.name);
        const QImage shot = shotOf(window, name);
        if (qEnvironmentVariableIsSet("DAYWHEEL_SHOTS"))
            shot.save(qEnvironmentVariable("DAYWHEEL_SHOTS") +
                      QStringLiteral("/%1-%2.png").arg(name).arg(QTest::currentDataTag()));
        const Measured m = measureText(shot);
        check(name, text.ink, m, 4.5);
        if (text.ground == Grey)
            QCOMPARE(commonest(shot), QColor(0xE0, 0xE0, 0xE0));
        if (text.ground == Role)
            QCOMPARE(commonest(shot), scheme.color(QPalette::Active, QPalette::HighlightedText));
    }

    // The hands at 30 seconds, where the second hand covers whole device pixels.
    auto *face = f->find<ClockFace>(QStringLiteral("Image1"));
    const auto faceShot = [&] { return shotOf(sharpShot(), QStringLiteral("Image1")); };
    const ClockFace::Hand hands[] = {ClockFace::Second, ClockFace::Minute, ClockFace::Hour};
    const char *handNames[] = {"second", "minute", "hour"};
    for (ClockFace::Hand h : hands)
        face->setHandVisible(h, false);
    const QImage bare = faceShot();
    for (ClockFace::Hand shown : hands) {
        for (ClockFace::Hand h : hands)
            face->setHandVisible(h, h == shown);
        check(QString::fromLatin1(handNames[shown]), QPalette::ButtonText, measureHand(faceShot(), bare), 3);
    }

    // March 2024 leaves cell 0 blank and white; the page round it is the scheme's.
    const QImage page = shotOf(window, QStringLiteral("Frame2"));
    const QRect blank(f->cell(0)->geometry().topLeft() * 2, f->cell(0)->geometry().size() * 2);
    QCOMPARE(QColor(page.pixel(blank.center())), QColor(Qt::white));
    QCOMPARE(QColor(page.pixel(blank.right() + 6, blank.center().y())),
             scheme.color(QPalette::Active, QPalette::HighlightedText));
}

// Line4 at x = 3870 / 15 = 258 runs white over the grey from y = 2 to the bottom edge.
void TestWindow::paintsTheSeparatorWhite()
{
    const QImage shot = f->form->grab().toImage();
    for (int y : {2, 100, 200, 384})
        QCOMPARE(QColor(shot.pixel(258, y)), QColor(Qt::white));
    QCOMPARE(QColor(shot.pixel(257, 200)), QColor(0xE0, 0xE0, 0xE0));
    QCOMPARE(QColor(shot.pixel(259, 200)), QColor(0xE0, 0xE0, 0xE0));
}

// The three hands start at the dial's centre and point at 12 as laid out; the
// other tests take the hands' geometry from the table, so it is checked here.
void TestWindow::laysOutTheHands()
{
    using layout::Id;
    const auto *face = f->find<ClockFace>(QStringLiteral("Image1"));
    const struct {
        Id line;
        ClockFace::Hand hand;
        QPoint end;
        int width;
    } hands[] = {
        {Id::Line1, ClockFace::Second, {6000, 2070}, 1},
        {Id::Line2, ClockFace::Minute, {6000, 2070}, 2},
        {Id::Line3, ClockFace::Hour, {6000, 2250}, 2},
    };
    for (const auto &h : hands) {
        QCOMPARE(layout::row(h.line).from, QPoint(6000, 2650));
        QCOMPARE(layout::row(h.line).to, h.end);
        QCOMPARE(layout::row(h.line).penWidth, h.width);
        // Ticks turn the ends; the start and the width are the face's as laid out.
        QCOMPARE(face->hand(h.hand).start, QPointF(6000, 2650));
        QCOMPARE(face->hand(h.hand).width, double(h.width));
    }
}

namespace {

// The first column from the left in which the widget's picture differs from its background.
int firstInkColumn(QWidget *w)
{
    const QImage image = w->grab().toImage();
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != background)
                return x;
    return -1;
}

}  // namespace

// In ar_EG or fa_IR Qt lays widgets out right to left and the dates are written
// in a right-to-left script; the design's left-aligned texts (the today line,
// the headings, the day numbers, the weekdays) must still stand at the left.
void TestWindow::leftAlignedTextsStayLeftInRightToLeftLocales()
{
    f.reset();
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    const auto restore = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
    f = std::make_unique<FormFixture>(at(2024, 3, 5));
    const QString arabicDate = QStringLiteral("\u0665\u200f/\u0663\u200f/\u0662\u0660\u0662\u0664");
    for (const char *name : {"Label9", "Label10", "Label12", "Label13", "Label8_5", "Label2"}) {
        auto *label = f->find<QLabel>(QString::fromLatin1(name));
        label->setText(arabicDate);
        const int ink = firstInkColumn(label);
        QVERIFY2(ink >= 0 && ink < 4, qPrintable(QStringLiteral("%1 starts at %2").arg(name).arg(ink)));
    }
}

// Qt lays out right to left (-reverse, ar_EG) but the window speaks English and keeps its
// design: each arrow points as designed, "<" to the previous month or year at its left.
// Drawn right to left, Qt would mirror the glyph into ">".
void TestWindow::theArrowsPointAsDesignedInRightToLeftLocales()
{
    QList<QImage> designed;
    for (const char *name : {"Command1", "Command2", "Command3", "Command4"})
        designed << f->button(name)->grab().toImage();
    f.reset();
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    const auto restore = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
    f = std::make_unique<FormFixture>(at(2024, 3, 5));
    QList<QImage> reversed;
    for (const char *name : {"Command1", "Command2", "Command3", "Command4"})
        reversed << f->button(name)->grab().toImage();
    QCOMPARE(reversed, designed);
}

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
