// Draws the clock-face picture that Image1 shows: a watch face with its strap
// ends, a yellow and a blue ring and a pale dial with the hours 1 to 12,
// centred 106 px from the left and 105 px from the top of a 208 x 207 picture.
// Usage: draw_clock_face OUTPUT.jpg [SCALE]   (SCALE 2 draws the same dial at 416 x 414)
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.jpg [SCALE]\n", argv[0]);
        return 2;
    }
    const int scale = argc > 2 ? QByteArray(argv[2]).toInt() : 1;
    if (scale < 1 || scale > 8) {
        std::fprintf(stderr, "%s: SCALE must be 1 to 8\n", argv[0]);
        return 2;
    }

    QImage image(208 * scale, 207 * scale, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);

    const QPointF centre(106, 105);
    p.fillRect(QRectF(0, 0, 208, 207), QColor(0x8F, 0xA0, 0x88));  // grey-green backdrop

    // The strap ends at the top and bottom edges.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3A, 0x2C, 0x24));
    p.drawRoundedRect(QRectF(64, -10, 84, 40), 8, 8);
    p.drawRoundedRect(QRectF(64, 177, 84, 40), 8, 8);

    auto disc = [&](double radius, const QColor &colour) {
        p.setBrush(colour);
        p.drawEllipse(centre, radius, radius);
    };
    disc(100, QColor(0xD8, 0xB4, 0x2A));  // yellow outer ring
    disc(92, QColor(0x24, 0x4C, 0x9C));   // broad blue ring
    disc(76, QColor(0xE4, 0xDD, 0xCC));   // pale grey-beige dial

    // Small reddish minute marks, then black square hour marks about 61 px out.
    for (int minute = 0; minute < 60; ++minute) {
        p.save();
        p.translate(centre);
        p.rotate(minute * 6.0);
        if (minute % 5 == 0) {
            p.setBrush(Qt::black);
            p.drawRect(QRectF(-2.5, -63.5, 5, 5));
        } else {
            p.setBrush(QColor(0xB0, 0x44, 0x3C));
            p.drawRect(QRectF(-0.75, -64, 1.5, 4));
        }
        p.restore();
    }

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    for (int hour = 1; hour <= 12; ++hour) {
        const double angle = qDegreesToRadians(hour * 30.0);
        const QPointF at = centre + QPointF(std::sin(angle), -std::cos(angle)) * 47;
        p.drawText(QRectF(at.x() - 12, at.y() - 9, 24, 18), Qt::AlignCenter, QString::number(hour));
    }

    p.end();
    if (!image.save(QString::fromLocal8Bit(argv[1]), "JPEG", 92)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
