// A tick repaints only what it changed, so a place it forgets keeps the pixels of the
// moment before. Tick by tick over chosen spans, the window as it shows (its backing
// store, which only the repaints write) is compared, pixel
// for pixel, with a full paint of the same moment. At scale 1 and, as tests of their own,
// at 2 and at the fractional scales, where the dial is scaled from its 2x drawing.
#include "form_fixture.h"

#include <QBackingStore>
#include <QImage>
#include <QTimer>
#include <qpa/qplatformbackingstore.h>

using namespace daywheel;
using namespace daywheel::test;

namespace {

constexpr int kTickMs = 480;

QImage shown(const Form1 &form)
{
    return form.backingStore()->handle()->toImage().convertToFormat(QImage::Format_RGB32);
}

QImage freshlyPainted(Form1 &form)
{
    return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The first pixel that differs, as "x,y: shown #rrggbb, fresh #rrggbb", or an empty string.
QString firstDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes %1x%2 and %3x%4").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
    for (int y = 0; y < a.height(); ++y) {
        const auto *ra = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (ra[x] != rb[x])
                return QStringLiteral("%1,%2: shown %3, fresh %4")
                    .arg(x)
                    .arg(y)
                    .arg(QColor(ra[x]).name(), QColor(rb[x]).name());
    }
    return QString();
}

}  // namespace

class TestPartialRepaint : public QObject {
    Q_OBJECT
private slots:
    void eachFrameIsAFullPaint_data();
    void eachFrameIsAFullPaint();
};

void TestPartialRepaint::eachFrameIsAFullPaint_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<int>("ticks");
    QTest::newRow("a whole minute") << at(2024, 3, 5, 10, 15, 0) << 60'000 / kTickMs + 2;
    // The turn of each hour: the hour hand's step, the hour field, AM and PM.
    for (int h = 0; h < 24; ++h) {
        const QDateTime before = at(2024, 3, 5, 0, 0, 0).addSecs(h * 3600 - 2);
        QTest::addRow("into %02d:00", h) << (h == 0 ? at(2024, 3, 4, 23, 59, 58) : before) << 8;
    }
    QTest::newRow("noon, a minute round it") << at(2024, 3, 5, 11, 59, 30) << 60'000 / kTickMs + 2;
    // Midnight: the page moves today to the next day as well.
    QTest::newRow("midnight, a minute round it") << at(2024, 3, 5, 23, 59, 30) << 60'000 / kTickMs + 2;
    QTest::newRow("midnight at a month's end") << at(2024, 3, 31, 23, 59, 57) << 10;
}

void TestPartialRepaint::eachFrameIsAFullPaint()
{
    QFETCH(QDateTime, start);
    QFETCH(int, ticks);
    FormFixture f(start);
    auto *timer = f.find<QTimer>(QStringLiteral("Timer1"));
    for (int i = 0; i < ticks; ++i) {
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QString difference = firstDifference(shown(*f.form), freshlyPainted(*f.form));
        QVERIFY2(difference.isEmpty(),
                 qPrintable(QStringLiteral("tick %1 at %2: %3")
                                .arg(i)
                                .arg(f.clock.now().toString(QStringLiteral("HH:mm:ss.zzz")), difference)));
        f.clock.advance(kTickMs);
    }
}

QTEST_MAIN(TestPartialRepaint)
#include "tst_partial_repaint.moc"
