#include "clock/clock_face.h"

#include "window/layout.h"

#include <QPainter>
#include <QPaintEvent>

namespace daywheel {

namespace {
constexpr double kTwips = layout::kTwipsPerPixel;
}

ClockFace::ClockFace(QPoint originTwips, QWidget *parent)
    : QWidget(parent), m_originTwips(originTwips), m_picture(QStringLiteral(":/assets/clock_face.jpg"))
{
    setAttribute(Qt::WA_OpaquePaintEvent);  // the picture covers every pixel
    // Line1 (second), Line2 (minute), Line3 (hour), all from the pivot, pointing at 12.
    const QPointF pivot(6000, 2650);
    m_hands[Second] = {pivot, {6000, 2070}, 1, true};
    m_hands[Minute] = {pivot, {6000, 2070}, 2, true};
    m_hands[Hour] = {pivot, {6000, 2250}, 2, true};
}

void ClockFace::setHandEnd(Hand h, QPointF endTwips)
{
    if (m_hands[h].end == endTwips)
        return;
    updateHand(h);
    m_hands[h].end = endTwips;
    updateHand(h);
}

void ClockFace::setHandVisible(Hand h, bool visible)
{
    if (m_hands[h].visible == visible)
        return;
    m_hands[h].visible = visible;
    updateHand(h);
}

QPointF ClockFace::toWidget(QPointF twips) const
{
    return (twips - QPointF(m_originTwips)) / kTwips;
}

// What a hand covers, with room for its width and the antialiasing.
QRect ClockFace::handBounds(Hand h) const
{
    const HandLine &line = m_hands[h];
    const QRectF r = QRectF(toWidget(line.start), toWidget(line.end)).normalized();
    const double margin = line.width / 2 + 2;
    return r.adjusted(-margin, -margin, margin, margin).toAlignedRect();
}

void ClockFace::updateHand(Hand h)
{
    if (m_hands[h].visible)
        update(handBounds(h));
}

// Above 1x the 2x drawing, scaled down where the ratio is between 1 and 2, is
// sharper than the 1x picture blown up.
const QImage &ClockFace::pictureFor(qreal devicePixelRatio)
{
    if (devicePixelRatio <= 1)
        return m_picture;
    if (m_picture2x.isNull()) {
        m_picture2x.load(QStringLiteral(":/assets/clock_face@2x.jpg"));
        if (m_picture2x.size() != m_picture.size() * 2)
            m_picture2x = m_picture;  // never a dial of another size
        m_picture2x.setDevicePixelRatio(qreal(m_picture2x.width()) / m_picture.width());
    }
    return m_picture2x;
}

void ClockFace::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QImage &picture = pictureFor(painter.device()->devicePixelRatioF());
    const QRectF area(event->rect());
    const qreal ratio = picture.devicePixelRatio();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(area, picture, QRectF(area.topLeft() * ratio, area.size() * ratio));
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(QPalette::ButtonText);
    // Line1 lies on top: draw the hour hand first.
    for (Hand h : {Hour, Minute, Second}) {
        const HandLine &line = m_hands[h];
        if (!line.visible)
            continue;
        painter.setPen(QPen(ink, line.width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(toWidget(line.start), toWidget(line.end));
    }
}

}  // namespace daywheel
