#include "window/form1.h"

#include "clock/clock_face.h"
#include "system/message_box.h"
#include "system/system_clock.h"
#include "window/accessibility.h"
#include "window/day_cell.h"
#include "window/event_boxes.h"
#include "window/layout.h"

#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace daywheel {

namespace {

using layout::Colour;
using layout::Kind;

QString qs(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

const QColor kWindowGrey{0xE0, 0xE0, 0xE0};

// Roles of the user's colour scheme. Qt has no title-bar text role: the text on
// a highlighted bar is the nearest, and is white in the usual schemes, as title text is.
QColor resolve(Colour colour, const QPalette &palette)
{
    switch (colour) {
    case Colour::Default: break;
    case Colour::WindowGrey: return kWindowGrey;
    case Colour::Highlight: return palette.color(QPalette::Highlight);
    case Colour::HighlightText: return palette.color(QPalette::HighlightedText);
    case Colour::TitleBarText: return palette.color(QPalette::HighlightedText);
    case Colour::Light: return palette.color(QPalette::Light);
    }
    return {};
}

// "Small Fonts" and "MS Sans Serif" are rarely installed; the desktop's sans face stands in.
QFont fontFor(layout::Face face, const QFont &base)
{
    QFont font = base;
    switch (face) {
    case layout::Face::Default: return base;
    case layout::Face::Banner:
        font.setFamilies({QStringLiteral("Small Fonts"), QStringLiteral("Sans Serif")});
        font.setPointSizeF(12);
        font.setBold(true);
        font.setItalic(true);
        break;
    case layout::Face::Heading:
        font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Sans Serif")});
        font.setPointSizeF(8.25);
        font.setBold(true);
        break;
    }
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QWidget *makeWidget(const layout::Control &c, QWidget *container)
{
    const QString text = qs(c.text);
    switch (c.kind) {
    case Kind::Label: {
        auto *label = new QLabel(text, container);
        label->setAlignment(c.align);
        return label;
    }
    case Kind::TextBox:
    case Kind::HiddenTextBox: {
        auto *edit = new QLineEdit(text, container);
        edit->setFocusPolicy(Qt::NoFocus);  // nothing reads or writes it; Tab passes it by
        return edit;
    }
    case Kind::Frame: {
        auto *frame = new QFrame(container);
        frame->setFrameShape(QFrame::NoFrame);
        frame->setAutoFillBackground(true);
        return frame;
    }
    case Kind::ListBox: return new ListBox(container);
    case Kind::EditBox: {
        auto *box = new EditBox(container);
        box->lineEdit()->setText(text);
        box->lineEdit()->setCursorPosition(0);  // show a long created text from its start
        return box;
    }
    case Kind::Button:
    case Kind::FacedButton: {
        auto *button = new QPushButton(text, container);
        button->setAutoDefault(false);
        return button;
    }
    case Kind::Picture: return new ClockFace({c.left, c.top}, container);
    }
    return nullptr;
}

template <typename T>
void bind(T *&member, const QHash<QString, QWidget *> &byName, const char *name)
{
    member = qobject_cast<T *>(byName.value(QString::fromLatin1(name)));
    Q_ASSERT_X(member, "Form1", name);
}

}  // namespace

Form1::Form1(SystemClock &clock, MessageBox &messages, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_clock(clock), m_messages(messages)
{
    setWindowTitle(QStringLiteral("Daywheel"));
    setObjectName(QStringLiteral("Form1"));
    QPalette p = palette();
    p.setColor(QPalette::Window, kWindowGrey);
    setPalette(p);
    setAutoFillBackground(true);
    // The controls are sized for an 8-point sans face; the desktop's sans at that size fits them.
    QFont base = font();
    base.setPointSizeF(8);
    setFont(base);
    const QSize client(layout::kClientWidth / layout::kTwipsPerPixel,
                       layout::kClientHeight / layout::kTwipsPerPixel);
    setGeometry(QRect(QPoint(layout::kWindowLeft, layout::kWindowTop) / layout::kTwipsPerPixel, client));
    setFixedSize(client);

    installAccessibility();
    createControls();
    wireEvents();
    Form_Load();
    Combo1->setFocus();
}

Form1::~Form1() = default;

// The month and year the grid shows, as its headings give them: "March 2024".
QString Form1::spokenPageName() const
{
    const QString month = Label12->text();
    return month.left(1) + month.mid(1).toLower() + u' ' + Label13->text();
}

void Form1::createControls()
{
    QHash<QString, QWidget *> byName;
    for (int i = 0; i < layout::kControlCount; ++i) {
        const layout::Control &c = layout::kControls[i];
        QWidget *container = c.container.empty() ? this : byName.value(qs(c.container));
        QWidget *w = makeWidget(c, container);
        w->setObjectName(qs(c.name));
        w->setGeometry(layout::toPixels({c.left, c.top, c.width, c.height}));
        w->setFont(fontFor(c.face, w->font()));
        if (c.text_colour != Colour::Default || c.background != Colour::Default) {
            QPalette palette = w->palette();
            if (c.text_colour != Colour::Default)
                palette.setColor(QPalette::WindowText, resolve(c.text_colour, palette));
            if (c.background != Colour::Default) {
                const QColor back = resolve(c.background, palette);
                palette.setColor(QPalette::Window, back);
                palette.setColor(QPalette::Button, back);  // a faced button's face
            }
            w->setPalette(palette);
            w->setAutoFillBackground(c.kind == Kind::Label || c.kind == Kind::Frame);
        }
        if (c.kind == Kind::HiddenTextBox)
            w->hide();
        byName.insert(w->objectName(), w);
    }

    for (int i = 0; i < layout::kSpokenNameCount; ++i) {
        QWidget *w = byName.value(qs(layout::kSpokenNames[i].control));
        w->setAccessibleName(qs(layout::kSpokenNames[i].name));
        // A box's edit field is where typing goes; it answers to the box's name.
        if (auto *box = qobject_cast<QComboBox *>(w); box && box->lineEdit())
            box->lineEdit()->setAccessibleName(w->accessibleName());
    }

    bind(Frame2, byName, "Frame2");
    bind(Label12, byName, "Label12");
    bind(Label13, byName, "Label13");
    for (int i = 0; i < layout::kDayCells; ++i) {
        auto *cell = new DayCell(i, Frame2);
        cell->setObjectName(QStringLiteral("Label8_%1").arg(i));
        cell->setGeometry(layout::toPixels(layout::dayCellTwips(i)));
        cell->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        cell->setBackground(Frame2->palette().color(QPalette::Window));
        cell->setPageName([this] { return spokenPageName(); });
        Label8[size_t(i)] = cell;
    }

    for (int i = 0; i < layout::kListCount; ++i) {
        auto *box = qobject_cast<QComboBox *>(byName.value(qs(layout::kLists[i].box)));
        for (std::string_view entry : layout::kLists[i].entries)
            box->addItem(qs(entry));
        box->setCurrentIndex(-1);  // no entry is chosen at creation
    }

    for (int i = 0; i + 1 < layout::kTabOrderCount; ++i)
        setTabOrder(byName.value(qs(layout::kTabOrder[i])), byName.value(qs(layout::kTabOrder[i + 1])));

    bind(Label9, byName, "Label9");
    bind(Label10, byName, "Label10");
    bind(Label11, byName, "Label11");
    bind(Label14, byName, "Label14");
    bind(Label15, byName, "Label15");
    bind(Text1, byName, "Text1");
    bind(Text2, byName, "Text2");
    bind(Frame1, byName, "Frame1");
    bind(Combo1, byName, "Combo1");
    bind(Combo2, byName, "Combo2");
    bind(Combo3, byName, "Combo3");
    bind(Combo4, byName, "Combo4");
    bind(Combo5, byName, "Combo5");
    bind(Combo6, byName, "Combo6");
    bind(Command1, byName, "Command1");
    bind(Command2, byName, "Command2");
    bind(Command3, byName, "Command3");
    bind(Command4, byName, "Command4");
    bind(Command5, byName, "Command5");
    bind(Command6, byName, "Command6");
    bind(Image1, byName, "Image1");

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(480);
}

void Form1::wireEvents()
{
    connect(Combo1, &ListBox::clicked, this, &Form1::RedrawMonth);
    connect(Combo2, &EditBox::changed, this, &Form1::Combo2_Change);
    connect(Combo2, &EditBox::clicked, this, &Form1::Combo2_Click);
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);
    for (DayCell *cell : Label8)
        connect(cell, &DayCell::clicked, this, &Form1::Label8_Click);
    connect(Command5, &QPushButton::clicked, this, &Form1::Command5_Click);

    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    connect(Combo3, &EditBox::changed, this, &Form1::Combo3_Change);
    connect(Combo4, &EditBox::changed, this, &Form1::Combo4_Change);
    connect(Combo5, &EditBox::changed, this, &Form1::Combo5_Change);
    for (EditBox *field : {Combo3, Combo4, Combo5})
        connect(field, &EditBox::gotFocus, this, &Form1::TimeField_GotFocus);
    connect(Combo6, &ListBox::gotFocus, this, &Form1::TimeField_GotFocus);
    connect(Command6, &QPushButton::clicked, this, &Form1::Command6_Click);
}

void Form1::Form_Load()
{
    PrepareClock();
    CalendarStartUp();
    FillTimeLists();
}

// Line4: each pixel under it becomes NOT (pen AND background); with the black pen, white.
void Form1::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::RasterOp_NotSourceOrNotDestination);
    painter.setPen(QPen(Qt::black, 1));
    // Through the middle of its pixel column, so that at any scale it covers that column whole.
    const double x = layout::kSeparatorX / double(layout::kTwipsPerPixel) + 0.5;
    painter.drawLine(QPointF(x, layout::kSeparatorTop / double(layout::kTwipsPerPixel)),
                     QPointF(x, layout::kSeparatorBottom / double(layout::kTwipsPerPixel)));
}

}  // namespace daywheel
