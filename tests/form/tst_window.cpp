// The window as laid out: places, texts, colours, stacking, tab order, focus.
#include "form_fixture.h"

#include "clock/clock_face.h"
#include "window/scheme_colours.h"

#include <QFrame>
#include <QHash>
#include <QScopeGuard>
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
    void theDesktopFontStaysForMessageBoxes();
    void readableInEveryScheme_data();
    void readableInEveryScheme();
    void paintsTheSeparatorWhite();
    void laysOutTheHands();
    void leftAlignedTextsStayLeftInRightToLeftLocales();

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
    const struct { const char *name; int l, t, w, h; } rows[] = {
        {"Label11", 360, 120, 2895, 375},   {"Label12", 960, 660, 1185, 375},
        {"Label13", 2190, 660, 1185, 345},  {"Text1", 480, 1080, 2595, 3105},
        {"Frame1", 510, 1110, 2535, 285},   {"Frame2", 540, 1380, 2475, 2775},
        {"Label1", -30, 0, 375, 255},       {"Label2", 360, 0, 285, 255},
        {"Label3", 720, 0, 255, 255},       {"Label7", 2160, 0, 375, 255},
        {"Label9", 390, 2400, 495, 255},    {"Label10", 990, 2400, 1215, 255},
        {"Combo1", 210, 4650, 1335, 315},   {"Command3", 1560, 4680, 255, 255},
        {"Command4", 1800, 4680, 255, 255}, {"Combo2", 2220, 4650, 855, 315},
        {"Command1", 3060, 4680, 255, 255}, {"Command2", 3270, 4680, 255, 255},
        {"Command5", 960, 5100, 1575, 315}, {"Text2", 1200, 5040, 1095, 375},
        {"Label14", 4920, 120, 2025, 465},  {"Label15", 4980, 690, 2055, 315},
        {"Image1", 4410, 1080, 3120, 3105}, {"Combo3", 4080, 4680, 915, 315},
        {"Combo4", 5250, 4680, 855, 315},   {"Combo5", 6270, 4680, 855, 315},
        {"Combo6", 7290, 4680, 825, 315},   {"Command6", 5280, 5160, 1815, 375},
        {"Label8_0", 0, 120, 255, 255},     {"Label8_6", 2160, 120, 255, 255},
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
    for (const char *name : {"Combo1", "Command3", "Command4", "Combo2", "Command1", "Command2", "Command5",
                             "Combo3", "Combo4", "Combo5", "Combo6", "Command6", "Label8_0", "Label8_6",
                             "Label8_20", "Label8_41", "Image1"})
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
    QVERIFY2(hit == control || control->isAncestorOf(hit),
             qPrintable(QStringLiteral("%1 is under %2").arg(name, hit ? hit->objectName() : QStringLiteral("nothing"))));
    QCOMPARE(f->find<QWidget>("Label8_0")->parentWidget(), f->find<QWidget>("Frame2"));
    QCOMPARE(f->find<QWidget>("Label1")->parentWidget(), f->find<QWidget>("Frame1"));
}

void TestWindow::tabsInOrderFromTheMonthBox()
{
    QCOMPARE(QApplication::focusWidget(), f->find<QWidget>("Combo1"));
    const QStringList order = {"Command3", "Command4", "Combo2", "Command1", "Command2", "Text1", "Command5",
                               "Combo3", "Combo4", "Combo5", "Combo6", "Command6", "Combo1"};
    for (const QString &next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focused = QApplication::focusWidget();
        // An editable box's line edit holds the focus for its box.
        while (focused && !focused->objectName().startsWith(QLatin1String("Com"))
               && focused->objectName() != u"Text1")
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

// A dark scheme whose deep blue highlight stands out from the grey more than the light one's.
QPalette deepBlueHighlight()
{
    QPalette p = adwaitaDark();
    p.setColor(QPalette::Highlight, QColor(0x1d4e89));
    return p;
}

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

// How far the text in `area` of the shot stands out from the ground it is written on:
// the contrast of its strongest pixel with the area's commonest colour.
double textContrast(const QImage &area, QColor *ink = nullptr)
{
    const QColor ground = commonest(area);
    double best = 1;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            if (const double c = contrastRatio(QColor(area.pixel(x, y)), ground); c > best) {
                best = c;
                if (ink)
                    *ink = QColor(area.pixel(x, y));
            }
    return best;
}

// The same for a hand: its pixels against the dial they cover, seen without it.
double handContrast(const QImage &with, const QImage &without)
{
    double best = 1;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            best = std::max(best, contrastRatio(QColor(with.pixel(x, y)), QColor(without.pixel(x, y))));
    return best;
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
}

void TestWindow::measuresContrastAsWcag()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(std::abs(contrastRatio(a, b) - ratio) < 0.01, qPrintable(QString::number(contrastRatio(a, b))));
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

// The design's fixed backgrounds stay light whatever the scheme: the window's grey,
// the white page and cells, the pale dial. Every text and hand on them stands out
// at least as in the default light scheme, where the black texts reach 14 to 21, the
// hands 15 and the blue headings 2.8 (Fusion's highlight on the grey); a scheme's
// highlight that stands out more is kept. The page stays one colour with its blank cells.
void TestWindow::readableInEveryScheme_data()
{
    QTest::addColumn<QPalette>("scheme");
    QTest::addColumn<bool>("whileOpen");  // the desktop switches the scheme while the window is open
    QTest::addColumn<QColor>("headings");
    const QColor fusionBlue(0x30, 0x8c, 0xc6);
    QTest::newRow("default light") << QApplication::palette() << false << fusionBlue;
    QTest::newRow("Adwaita dark") << adwaitaDark() << false << fusionBlue;
    QTest::newRow("Adwaita dark, switched to while open") << adwaitaDark() << true << fusionBlue;
    QTest::newRow("Breeze Dark's pale highlight") << breezeDark() << false << fusionBlue;
    QTest::newRow("a deep blue highlight stays") << deepBlueHighlight() << false << QColor(0x1d4e89);
}

void TestWindow::readableInEveryScheme()
{
    QFETCH(QPalette, scheme);
    QFETCH(bool, whileOpen);
    QFETCH(QColor, headings);
    f.reset();
    const QPalette before = QApplication::palette();
    const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
    if (!whileOpen)
        QApplication::setPalette(scheme);
    f = std::make_unique<FormFixture>(at(2024, 3, 5, 10, 15, 30));
    QVERIFY(QMetaObject::invokeMethod(f->find<QTimer>("Timer1"), "timeout", Qt::DirectConnection));
    if (whileOpen)
        QApplication::setPalette(scheme);

    Form1 *form = f->form.get();
    // What shows of a control: Label1's left end lies outside its frame.
    auto shotOf = [form](const char *name) {
        QWidget *w = form->findChild<QWidget *>(QString::fromLatin1(name));
        return form->grab(w->visibleRegion().boundingRect().translated(w->mapTo(form, QPoint()))).toImage();
    };
    const struct { const char *name; double least; } texts[] = {
        {"Label11", 2.75}, {"Label12", 2.75}, {"Label13", 2.75}, {"Label14", 2.75}, {"Label15", 2.75},
        {"Label1", 14}, {"Label2", 14}, {"Label3", 14}, {"Label4", 14}, {"Label5", 14}, {"Label6", 14},
        {"Label7", 14}, {"Label9", 19}, {"Label10", 19}, {"Command5", 19}, {"Command6", 19},
    };
    for (const auto &text : texts) {
        QColor ink;
        const double contrast = textContrast(shotOf(text.name), &ink);
        QVERIFY2(contrast >= text.least, qPrintable(QStringLiteral("%1 stands out %2:1 only, in %3")
                                                        .arg(text.name).arg(contrast, 0, 'f', 2).arg(ink.name())));
        if (QByteArray(text.name) == "Label12")
            QCOMPARE(ink, headings);
    }

    auto *face = f->find<ClockFace>(QStringLiteral("Image1"));
    const ClockFace::Hand hands[] = {ClockFace::Second, ClockFace::Minute, ClockFace::Hour};
    // At 30 seconds the second hand's one-pixel pen straddles two pixel columns.
    const double least[] = {4, 15, 15};
    for (ClockFace::Hand h : hands)
        face->setHandVisible(h, false);
    const QImage bare = shotOf("Image1");
    for (ClockFace::Hand shown : hands) {
        for (ClockFace::Hand h : hands)
            face->setHandVisible(h, h == shown);
        const double contrast = handContrast(shotOf("Image1"), bare);
        QVERIFY2(contrast >= least[shown], qPrintable(QStringLiteral("hand %1 stands out %2:1 only").arg(shown).arg(contrast)));
    }

    // March 2024 leaves cell 0 blank; the gap right of it is the page itself.
    const QImage page = shotOf("Frame2");
    const QRect blank = f->cell(0)->geometry();
    QCOMPARE(QColor(page.pixel(blank.center())), QColor(page.pixel(blank.right() + 3, blank.center().y())));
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
    const struct { Id line; ClockFace::Hand hand; QPoint end; int width; } hands[] = {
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

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
