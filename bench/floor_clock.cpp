// The floor clock: the least an analog clock drawn with Qt pays when idle. A raster window
// of the clock face's size (208 x 207) that fills a pale dial and draws three antialiased
// hands with QPainter, once a second, at the turn of the second. No widgets, no texts, no
// picture: what Daywheel adds to this is the rest of its window and the clock's texts.
#include <QDateTime>
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QTimer>
#include <cmath>

namespace {

constexpr int kWidth = 208, kHeight = 207;

class FloorClock final : public QRasterWindow {
public:
    FloorClock()
    {
        setTitle(QStringLiteral("floor clock"));
        setMinimumSize(QSize(kWidth, kHeight));
        setMaximumSize(QSize(kWidth, kHeight));
        resize(kWidth, kHeight);
        m_tick.setSingleShot(true);
        m_tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_tick, &QTimer::timeout, [this] {
            update();
            armForNextSecond();
        });
        armForNextSecond();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QTime now = QTime::currentTime();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(QRect(0, 0, kWidth, kHeight), QColor(0x9b, 0xa3, 0x8c));
        const QPointF centre(kWidth / 2.0, kHeight / 2.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xe6, 0xe0, 0xcf));
        p.drawEllipse(centre, 80.0, 80.0);
        const double pi = std::acos(-1.0);
        const auto hand = [&](double turns, double length, double width) {
            const double a = turns * 2 * pi;
            p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(centre, centre + QPointF(std::sin(a) * length, -std::cos(a) * length));
        };
        const int s = now.second(), m = now.minute(), h = now.hour() % 12;
        hand((h + m / 60.0) / 12.0, 40, 2);
        hand((m + s / 60.0) / 60.0, 58, 2);
        hand(s / 60.0, 58, 1);
    }

private:
    void armForNextSecond() { m_tick.start(1000 - QTime::currentTime().msec()); }

    QTimer m_tick;
};

}  // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    FloorClock clock;
    clock.show();
    return app.exec();
}
