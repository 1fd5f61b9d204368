// The window on a screen with two device pixels per pixel (QT_SCALE_FACTOR=2,
// set by the test's registration): twice the device pixels, a dial drawn for
// them, and hands drawn at that resolution rather than blown up. The button
// texts are also checked at the scales 1 to 1.75 (registered one by one).
#include "clock/clock_face.h"
#include "form_fixture.h"

#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>

using namespace daywheel;
using namespace daywheel::test;

class TestHighDpi : public QObject {
    Q_OBJECT
private slots:
    void init() { f = std::make_unique<FormFixture>(at(2024, 3, 5, 14, 5, 9)); }
    void cleanup() { f.reset(); }

    void theWindowHasTwiceThePixels();
    void theDialIsTheSharpDrawing();
    void theHandsAreDrawnAtFullResolution();
    void buttonTextsFitTheirButtons_data();
    void buttonTextsFitTheirButtons();

private:
    ClockFace *face() const { return f->find<ClockFace>(QStringLiteral("Image1")); }
    std::unique_ptr<FormFixture> f;
};

void TestHighDpi::theWindowHasTwiceThePixels()
{
    QCOMPARE(f->form->devicePixelRatioF(), 2.0);
    QCOMPARE(f->form->size(), QSize(554, 385));
    const QImage shot = f->form->grab().toImage();
    QCOMPARE(shot.size(), QSize(1108, 770));
    // The white separator is two device pixels wide, not one smeared over three.
    QCOMPARE(QColor(shot.pixel(516, 400)), QColor(Qt::white));
    QCOMPARE(QColor(shot.pixel(517, 400)), QColor(Qt::white));
    QCOMPARE(QColor(shot.pixel(515, 400)), QColor(0xE0, 0xE0, 0xE0));
    QCOMPARE(QColor(shot.pixel(518, 400)), QColor(0xE0, 0xE0, 0xE0));
}

// Without its hands the face is, pixel for pixel, the 2x drawing of the dial.
void TestHighDpi::theDialIsTheSharpDrawing()
{
    for (auto h : {ClockFace::Second, ClockFace::Minute, ClockFace::Hour})
        face()->setHandVisible(h, false);
    const QImage shot = face()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage sharp(QStringLiteral(":/assets/clock_face@2x.jpg"));
    sharp = sharp.convertToFormat(QImage::Format_RGB32);
    QCOMPARE(sharp.size(), QSize(416, 414));
    QCOMPARE(shot.size(), sharp.size());
    sharp.setDevicePixelRatio(shot.devicePixelRatio());
    QVERIFY(shot == sharp);
}

// A hand painted at 1x and blown up would change the dial in whole 2 x 2
// blocks of device pixels; drawn at full resolution its antialiased edges cut
// through such blocks. Seen on a slanted second hand, with the others hidden.
void TestHighDpi::theHandsAreDrawnAtFullResolution()
{
    for (auto h : {ClockFace::Second, ClockFace::Minute, ClockFace::Hour})
        face()->setHandVisible(h, false);
    const QImage bare = face()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // From the pivot towards 7 seconds past, a second hand's length out.
    const double angle = 7 * 6 * 3.14 / 180;
    const double length = handLength(layout::Id::Line1);
    face()->setHandEnd(ClockFace::Second, pivot() + length * QPointF(std::sin(angle), -std::cos(angle)));
    face()->setHandVisible(ClockFace::Second, true);
    const QImage withHand = face()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(withHand.size(), bare.size());

    int touched = 0, split = 0;
    for (int y = 0; y + 1 < bare.height(); y += 2)
        for (int x = 0; x + 1 < bare.width(); x += 2) {
            int changed = 0;
            for (int dy : {0, 1})
                for (int dx : {0, 1})
                    changed += bare.pixel(x + dx, y + dy) != withHand.pixel(x + dx, y + dy);
            touched += changed > 0;
            split += changed > 0 && changed < 4;
        }
    QVERIFY2(touched > 20, qPrintable(QString::number(touched)));  // the hand is there
    QVERIFY2(split > touched / 4, qPrintable(QStringLiteral("%1 of %2 blocks split").arg(split).arg(touched)));
}

void TestHighDpi::buttonTextsFitTheirButtons_data()
{
    QTest::addColumn<QString>("button");
    for (const char *name : {"Command1", "Command2", "Command3", "Command4", "Command5", "Command6"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Fonts are drawn at the screen's own pixel size, so a text's width need not grow
// with the scale exactly; at every scale each text keeps a clear pixel from the
// frame of its button, measured on the button as drawn with and without its text.
void TestHighDpi::buttonTextsFitTheirButtons()
{
    QFETCH(QString, button);
    auto *b = f->button(qPrintable(button));
    const QImage with = b->grab().toImage();
    const QString text = b->text();
    b->setText(QString());
    const QImage without = b->grab().toImage();
    b->setText(text);
    QCOMPARE(with.size(), without.size());
    QRect ink;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
                ink |= QRect(x, y, 1, 1);
    QVERIFY(!ink.isEmpty());

    QStyleOptionButton option;
    option.initFrom(b);
    const QRect contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
    const qreal ratio = with.devicePixelRatio();
    const QRect clear = QRectF(QRectF(contents).topLeft() * ratio, QRectF(contents).size() * ratio)
                            .toAlignedRect()
                            .adjusted(qCeil(ratio), 0, -qCeil(ratio), 0);
    QVERIFY2(clear.left() <= ink.left() && ink.right() <= clear.right(),
             qPrintable(QStringLiteral("at %1 the text spans device pixels %2 to %3, the button's contents %4 to %5")
                            .arg(ratio)
                            .arg(ink.left())
                            .arg(ink.right())
                            .arg(clear.left())
                            .arg(clear.right())));
}

QTEST_MAIN(TestHighDpi)
#include "tst_high_dpi.moc"
