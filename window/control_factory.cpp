#include "window/control_factory.h"

#include "clock/clock_face.h"
#include "controls/day_cell.h"
#include "controls/event_boxes.h"
#include "controls/grid_keys.h"
#include "controls/twips.h"
#include "system/ui_language.h"
#include "window/scheme_colours.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>

namespace daywheel {

namespace {

using layout::Colour;
using layout::Id;
using layout::Kind;

// A text wider than `room` is set smaller, a quarter point at a time, down to 6 points;
// blanks at its end take no room on the screen.
void fitFont(QWidget *w, QString text, qreal room)
{
    constexpr qreal kSmallest = 6;
    while (text.endsWith(u' '))
        text.chop(1);
    QFont font = w->font();
    while (QFontMetricsF(font).horizontalAdvance(text) > room && font.pointSizeF() > kSmallest)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    if (font != w->font())
        w->setFont(font);
}

// The buttons are sized for a narrower face than the desktop's usual sans ("Set
// as current date" in DejaVu Sans 8 pt is wider than its button): a text that
// would reach the frame is set smaller until it keeps two clear pixels each side,
// room for the glyphs as drawn at any scale.
void fitText(QPushButton *button)
{
    constexpr int kClear = 2;
    QStyleOptionButton option;
    option.initFrom(button);
    const int room =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width() - 2 * kClear;
    fitFont(button, button->text(), room);
}

// The layout fixes every control's place and size: with a fixed size, a new text
// (the time, a day number) asks its container for no new layout.
void place(QWidget *w, const QRect &pixels)
{
    w->move(pixels.topLeft());
    w->setFixedSize(pixels.size());
}

HandLine handLine(Id id)
{
    const layout::Control &c = layout::row(id);
    return {QPointF(c.from), QPointF(c.to), double(c.penWidth), true};
}

QWidget *makeWidget(const layout::Control &c, QWidget *container, const Design &design)
{
    const QString text = layout::shownText(c.text);
    switch (c.kind) {
    case Kind::Label: {
        auto *label = new QLabel(text, container);
        label->setAlignment(design.align(c.align));
        return label;
    }
    case Kind::GridKeys:
        return new GridKeys(container);
    case Kind::HiddenTextBox: {
        auto *edit = new QLineEdit(text, container);
        edit->setFocusPolicy(Qt::NoFocus);  // code alone writes it; Tab passes it by
        return edit;
    }
    case Kind::Frame: {
        auto *frame = new QFrame(container);
        frame->setFrameShape(QFrame::NoFrame);
        frame->setAutoFillBackground(true);
        return frame;
    }
    case Kind::ListBox:
        return new ListBox(container);
    case Kind::EditBox: {
        auto *box = new EditBox(container);
        box->lineEdit()->setText(text);
        box->lineEdit()->setCursorPosition(0);  // show a long created text from its start
        return box;
    }
    case Kind::Button:
    case Kind::FacedButton: {
        // A plain button is an arrow ("<"). Where Qt lays out right to left, it draws the arrow
        // mirrored (">"): right where the design is mirrored too, the wrong way where it is not,
        // so there the arrow is set left to right (between LEFT-TO-RIGHT OVERRIDE and POP).
        const bool keepArrow = c.kind == Kind::Button && !design.mirrored && QGuiApplication::isRightToLeft();
        auto *button = new QPushButton(keepArrow ? QChar(0x202D) + text + QChar(0x202C) : text, container);
        button->setAutoDefault(false);
        return button;
    }
    case Kind::Picture:
        return new ClockFace(c.twips, {handLine(Id::Line1), handLine(Id::Line2), handLine(Id::Line3)}, container);
    case Kind::DayCells:
    case Kind::Line:
    case Kind::Timer:
        break;
    }
    return nullptr;
}

// The width of the container of row `c`, in pixels.
int containerWidth(const layout::Control &c)
{
    const QRect twips = c.in == Id::Form1 ? layout::kForm1Twips : layout::row(c.in).twips;
    return twipsToPixels(twips).width();
}

}  // namespace

Design Design::current()
{
    return {QGuiApplication::layoutDirection() == Qt::RightToLeft && uiLocale().textDirection() == Qt::RightToLeft};
}

QRect Design::place(const layout::Control &c, const QRect &twips) const
{
    const QRect pixels = twipsToPixels(twips);
    if (!mirrored)
        return pixels;
    // The clock half, right of the separator, moves left by the calendar half and the separator.
    const int separator = layout::row(Id::Line4).from.x() / kTwipsPerPixel;
    if (c.in == Id::Form1 && pixels.x() > separator)
        return pixels.translated(-(separator + 1), 0);
    return {containerWidth(c) - pixels.x() - pixels.width(), pixels.y(), pixels.width(), pixels.height()};
}

int Design::separatorX() const
{
    const int x = layout::row(Id::Line4).from.x();
    return mirrored ? layout::kForm1Twips.width() - kTwipsPerPixel - x : x;
}

Qt::Alignment Design::align(Qt::Alignment designed) const
{
    if (!mirrored || !(designed & Qt::AlignLeft))
        return designed;
    return (designed & ~Qt::AlignHorizontal_Mask) | Qt::AlignRight | Qt::AlignAbsolute;
}

// "Small Fonts" and "MS Sans Serif" are rarely installed; where one is not, the
// desktop's sans face stands in. The stand-in is named by the family fontconfig gives
// for "Sans Serif", so that the font database goes straight to its file instead of
// asking fontconfig again, for every face, for a family that is not there (9.6 M
// instructions before the first paint, a tenth of them).
Faces::Faces(const QFont &base) : m_banner(base), m_heading(base)
{
    const QStringList installed = QFontDatabase::families();
    QFont sans = base;  // the standard face itself where the desktop's font is "Sans Serif"
    sans.setFamilies({QStringLiteral("Sans Serif")});
    const QString standIn = QFontInfo(sans).family();
    const auto family = [&](const QString &designed) {
        return installed.contains(designed, Qt::CaseInsensitive) ? designed : standIn;
    };
    m_banner.setFamilies({family(QStringLiteral("Small Fonts"))});
    m_banner.setPointSizeF(12);
    m_banner.setBold(true);
    m_banner.setItalic(true);
    m_banner.setStyleHint(QFont::SansSerif);
    m_heading.setFamilies({family(QStringLiteral("MS Sans Serif"))});
    m_heading.setPointSizeF(8.25);
    m_heading.setBold(true);
    m_heading.setStyleHint(QFont::SansSerif);
}

const QFont *Faces::of(layout::Face face) const
{
    switch (face) {
    case layout::Face::Standard:
        break;
    case layout::Face::Banner:
        return &m_banner;
    case layout::Face::Heading:
        return &m_heading;
    }
    return nullptr;
}

QObject *makeControl(const layout::Control &c, QWidget *container, const Faces &faces, const Design &design)
{
    if (c.kind == Kind::Timer) {
        auto *timer = new QTimer(container);
        timer->setInterval(c.intervalMs);
        return timer;
    }
    QWidget *w = makeWidget(c, container, design);
    if (!w)
        return nullptr;
    place(w, design.place(c, c.twips));
    if (const QFont *font = faces.of(c.face))
        w->setFont(*font);
    if (auto *button = qobject_cast<QPushButton *>(w))
        fitText(button);
    // A label's fixed text in another language ("Heute ") may be wider than its box.
    if (auto *label = qobject_cast<QLabel *>(w); label && !label->text().isEmpty())
        fitFont(label, label->text(), label->contentsRect().width());
    if (c.kind == Kind::HiddenTextBox)
        w->hide();
    return w;
}

void colourControl(const layout::Control &c, QWidget *w, SchemeInks &inks)
{
    const QPalette &scheme = inks.scheme();
    const Pairing pairing = pairingOf(c);
    QPalette palette = w->palette();
    switch (c.kind) {
    case Kind::Label:
        palette.setColor(QPalette::WindowText, inks.of(pairing));
        if (c.background != Colour::Default) {
            palette.setColor(QPalette::Window, colourIn(c.background, scheme));
            w->setAutoFillBackground(true);
        }
        break;
    case Kind::Frame:
        if (c.background == Colour::Default)
            return;
        palette.setColor(QPalette::Window, colourIn(c.background, scheme));
        break;
    case Kind::FacedButton:
        palette.setColor(QPalette::ButtonText, inks.of(pairing));
        palette.setColor(QPalette::Button, colourIn(pairing.ground, scheme));  // the face
        break;
    case Kind::Line:  // the hands: the picture paints them in its button-text colour
        if (pairing.ink == Colour::Default)
            return;
        palette.setColor(QPalette::ButtonText, inks.of(pairing));
        break;
    default:
        return;
    }
    w->setPalette(palette);
}

namespace {

// The box's entries are the designed ones themselves (the English ones): none is wider
// than the widest of them, so nothing is measured to fit them (1.8 M of the 106.9 M
// instructions to the first paint went to measuring the month names in the box and the
// heading).
bool asDesigned(const QComboBox *box, std::span<const std::string_view> designed)
{
    if (box->count() != qsizetype(designed.size()))
        return false;
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i) != layout::toQString(designed[size_t(i)]))
            return false;
    return true;
}

qreal widestOf(std::span<const std::string_view> designed, const QFontMetricsF &metrics)
{
    qreal widest = 0;
    for (std::string_view entry : designed)
        widest = qMax(widest, metrics.horizontalAdvance(layout::toQString(entry)));
    return widest;
}

// The first of the widest entries, each measured once.
QString widestEntry(const QComboBox *box, const QFontMetricsF &metrics)
{
    QString widest;
    qreal widestAdvance = 0;
    for (int i = 0; i < box->count(); ++i) {
        const QString entry = box->itemText(i);
        if (const qreal advance = metrics.horizontalAdvance(entry); advance > widestAdvance) {
            widest = entry;
            widestAdvance = advance;
        }
    }
    return widest;
}

}  // namespace

void fitEntries(QComboBox *box, std::span<const std::string_view> designed)
{
    if (asDesigned(box, designed))
        return;
    const QFontMetricsF metrics(box->font());
    // The edit field's width, or the widest English entry where that reaches beyond it:
    // the AM/PM box has room for more than "AM".
    fitFont(box, widestEntry(box, metrics), qMax(qreal(editField(box).width()), widestOf(designed, metrics)));
}

void fitHeading(QLabel *heading, const QComboBox *box, std::span<const std::string_view> designed)
{
    if (asDesigned(box, designed))
        return;
    const QFontMetricsF metrics(heading->font());
    fitFont(heading, widestEntry(box, metrics),
            qMax(qreal(heading->contentsRect().width()), widestOf(designed, metrics)));
}

DayCells makeDayCells(QWidget *frame, const Design &design)
{
    DayCells cells{};
    for (int i = 0; i < kDayCells; ++i) {
        auto *cell = new DayCell(i, frame);
        cell->setObjectName(QStringLiteral("Label8_%1").arg(i));
        place(cell, design.place(layout::row(Id::Label8), layout::dayCellTwips(i)));
        cell->setAlignment(design.align(layout::row(Id::Label8).align));
        cells[size_t(i)] = cell;
    }
    return cells;
}

}  // namespace daywheel
