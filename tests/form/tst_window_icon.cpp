// The window's icon as X11 takes it (_NET_WM_ICON): at one device pixel per pixel,
// the sizes built in are the SVG as Qt's icon engine draws it at those sizes.
#include "app/window_icon.h"

#include <QIcon>
#include <QImage>
#include <QTest>

class TestWindowIcon : public QObject {
    Q_OBJECT
private slots:
    void builtInAsDrawn_data();
    void builtInAsDrawn();
};

void TestWindowIcon::builtInAsDrawn_data()
{
    QTest::addColumn<int>("size");
    for (const int size : {16, 32, 64, 128})
        QTest::addRow("%d px", size) << size;
}

void TestWindowIcon::builtInAsDrawn()
{
    QFETCH(int, size);
    QCOMPARE(qApp->devicePixelRatio(), 1.0);
    const QIcon icon = daywheel::windowIcon();
    // The sizes X11 is given: those of a drawing, 16 to 128 pixels.
    QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {64, 64}, {128, 128}}));
    const QImage built = icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage drawn = QIcon(QStringLiteral(":/icons/daywheel.svg"))
                             .pixmap(QSize(size, size))
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(built.size(), QSize(size, size));
    QCOMPARE(built, drawn);
}

QTEST_MAIN(TestWindowIcon)
#include "tst_window_icon.moc"
