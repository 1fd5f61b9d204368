// The window's design as data: every control with its place, size, text,
// colours and font, bottom of the stack first. Places and sizes are in twips
// (controls/twips.h), relative to the control's container.
//
// Each control has an Id; the table's row for it says what kind of control it
// is, and Form1::control<Id>() gives it back as that kind's class, so a wrong
// name or a wrong class fails to compile.
#pragma once

#include "calendar/day_grid.h"
#include "calendar/month_facts.h"
#include "system/ui_language.h"

#include <QCoreApplication>

#include <QPoint>
#include <QRect>
#include <QString>
#include <Qt>
#include <iterator>
#include <span>
#include <string_view>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace daywheel {
class ClockFace;
class EditBox;
class GridKeys;
class ListBox;
}  // namespace daywheel

namespace daywheel::layout {

// The controls of Form1 in stacking order, bottom first: creating them in this
// order gives the stacking order (later widgets lie on top). Labels, lines and
// the picture lie under every button and box.
// clang-format off
#define DAYWHEEL_FORM1_CONTROLS(X)                                                                 \
    X(Label11) X(Label12) X(Label13) X(Image1) X(Line3) X(Line2) X(Line1) X(Line4) X(Label14)      \
    X(Label15) X(Combo1) X(Combo2) X(Command1) X(Command2) X(Command3) X(Command4) X(Text1)        \
    X(Frame2) X(Label8) X(Label9) X(Label10) X(Frame1) X(Label1) X(Label2) X(Label3) X(Label4)     \
    X(Label5) X(Label6) X(Label7) X(Command5) X(Text2) X(Combo3) X(Combo4) X(Combo5) X(Combo6)     \
    X(Command6) X(Timer1)
// clang-format on

enum class Id {
// clang-format off
#define DAYWHEEL_ID(name) name,
    DAYWHEEL_FORM1_CONTROLS(DAYWHEEL_ID)
#undef DAYWHEEL_ID
    Form1,  // the window itself, the container of every control outside the two frames
    // clang-format on
};

inline constexpr std::string_view kNames[] = {
#define DAYWHEEL_NAME(name) #name,
    DAYWHEEL_FORM1_CONTROLS(DAYWHEEL_NAME)
#undef DAYWHEEL_NAME
};
inline constexpr int kControlCount = int(std::size(kNames));

constexpr int indexOf(Id id)
{
    return int(id);
}

// A text of the table as Qt holds it.
inline QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A text of the table in the window's language: the tables' words are marked for
// the translators in the "Window" context; the others ("<", "DAYWHEEL") stay as written.
inline QString shownText(std::string_view text)
{
    if (text.empty())
        return {};
    return QCoreApplication::translate("Window", std::string(text).c_str());
}

// The control's designer name, which is also its object name.
constexpr std::string_view nameOf(Id id)
{
    return kNames[indexOf(id)];
}

enum class Kind {
    Label,
    HiddenTextBox,
    Frame,
    ListBox,
    EditBox,
    Button,
    FacedButton,
    Picture,
    GridKeys,  // Text1: a text box under the grid's frames, the keyboard's way into the grid
    DayCells,  // the control array Label8, placed by dayCellTwips
    Line,      // painted by its container: Line4 by Form1, the hands by Image1
    Timer,
};

// Fixed colours (the window's grey, the pale dial of the clock-face picture) and
// the roles of the user's colour scheme. Default: the toolkit's own for the kind.
enum class Colour { Default, WindowGrey, Dial, Highlight, HighlightText, TitleBarText, Light, WindowText, ButtonText };

enum class Face { Standard, Banner, Heading };  // Standard: the window's own font

// Left is the design's left in every locale: a right-to-left one must not move the texts.
inline constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop;
inline constexpr Qt::Alignment kCentred = Qt::AlignHCenter | Qt::AlignTop;

struct Control {
    Id id;
    Kind kind;
    Id in = Id::Form1;  // the container
    QRect twips{};      // left, top, width, height
    std::string_view text{};
    Colour textColour = Colour::Default;  // a line's pen
    Colour background = Colour::Default;  // for a line, what it is drawn over
    Face face = Face::Standard;
    Qt::Alignment align = kLeft;
    QPoint from{}, to{};  // a line's end points, in its container's twips
    int penWidth = 0;     // a line's width in pixels
    int intervalMs = 0;   // a timer's interval
};

// The tables name controls, kinds, colours and faces unqualified.
namespace table {
using enum Id;
using enum Kind;
using enum Colour;
using enum Face;

// clang-format off
inline constexpr Control kControls[] = {
    {.id = Label11, .kind = Label, .in = Form1, .twips = {360, 120, 2895, 375}, .text = "DAYWHEEL", .textColour = Highlight, .background = WindowGrey, .face = Banner, .align = kCentred},
    {.id = Label12, .kind = Label, .in = Form1, .twips = {960, 660, 1185, 375}, .textColour = Highlight, .background = WindowGrey, .face = Heading},
    {.id = Label13, .kind = Label, .in = Form1, .twips = {2190, 660, 1185, 345}, .textColour = Highlight, .background = WindowGrey, .face = Heading},
    {.id = Image1, .kind = Picture, .in = Form1, .twips = {4410, 1080, 3120, 3105}},
    // The hands, from the pivot (6000, 2650) to their ends at 12 o'clock, in the
    // button-text colour over the dial; Image1 paints them.
    {.id = Line3, .kind = Line, .in = Form1, .textColour = ButtonText, .background = Dial, .from = {6000, 2650}, .to = {6000, 2250}, .penWidth = 2},  // hour, 400 long
    {.id = Line2, .kind = Line, .in = Form1, .textColour = ButtonText, .background = Dial, .from = {6000, 2650}, .to = {6000, 2070}, .penWidth = 2},  // minute, 580 long
    {.id = Line1, .kind = Line, .in = Form1, .textColour = ButtonText, .background = Dial, .from = {6000, 2650}, .to = {6000, 2070}, .penWidth = 1},  // second, 580 long
    // The white separator, past the bottom edge, in the default black pen; Form1 paints it.
    {.id = Line4, .kind = Line, .in = Form1, .from = {3870, 30}, .to = {3870, 8100}, .penWidth = 1},
    {.id = Label14, .kind = Label, .in = Form1, .twips = {4920, 120, 2025, 465}, .text = QT_TRANSLATE_NOOP("Window", "CLOCK"), .textColour = Highlight, .background = WindowGrey, .face = Banner, .align = kCentred},
    {.id = Label15, .kind = Label, .in = Form1, .twips = {4980, 690, 2055, 315}, .textColour = Highlight, .background = WindowGrey, .face = Heading, .align = kCentred},
    {.id = Combo1, .kind = ListBox, .in = Form1, .twips = {210, 4650, 1335, 315}},
    {.id = Combo2, .kind = EditBox, .in = Form1, .twips = {2220, 4650, 855, 315}},
    {.id = Command1, .kind = Button, .in = Form1, .twips = {3060, 4680, 255, 255}, .text = "<"},
    {.id = Command2, .kind = Button, .in = Form1, .twips = {3270, 4680, 255, 255}, .text = ">"},
    {.id = Command3, .kind = Button, .in = Form1, .twips = {1560, 4680, 255, 255}, .text = "<"},
    {.id = Command4, .kind = Button, .in = Form1, .twips = {1800, 4680, 255, 255}, .text = ">"},
    {.id = Text1, .kind = GridKeys, .in = Form1, .twips = {480, 1080, 2595, 3105}},
    {.id = Frame2, .kind = Frame, .in = Form1, .twips = {540, 1380, 2475, 2775}, .background = HighlightText},
    {.id = Label8, .kind = DayCells, .in = Frame2, .twips = {0, 120, 255, 255}},  // cell 0; the others by dayCellTwips
    {.id = Label9, .kind = Label, .in = Frame2, .twips = {390, 2400, 495, 255}, .text = QT_TRANSLATE_NOOP("Window", "Today "), .background = TitleBarText},
    {.id = Label10, .kind = Label, .in = Frame2, .twips = {990, 2400, 1215, 255}, .background = TitleBarText},
    {.id = Frame1, .kind = Frame, .in = Form1, .twips = {510, 1110, 2535, 285}},
    // The weekday headings' letters come from the window's language (kWeekdayHeadings).
    {.id = Label1, .kind = Label, .in = Frame1, .twips = {-30, 0, 375, 255}},
    {.id = Label2, .kind = Label, .in = Frame1, .twips = {360, 0, 285, 255}},
    {.id = Label3, .kind = Label, .in = Frame1, .twips = {720, 0, 255, 255}},
    {.id = Label4, .kind = Label, .in = Frame1, .twips = {1080, 0, 375, 255}},
    {.id = Label5, .kind = Label, .in = Frame1, .twips = {1440, 0, 375, 255}},
    {.id = Label6, .kind = Label, .in = Frame1, .twips = {1800, 0, 375, 255}},
    {.id = Label7, .kind = Label, .in = Frame1, .twips = {2160, 0, 375, 255}},
    {.id = Command5, .kind = FacedButton, .in = Form1, .twips = {960, 5100, 1575, 315}, .text = QT_TRANSLATE_NOOP("Window", "Set as current date"), .background = Light},
    {.id = Text2, .kind = HiddenTextBox, .in = Form1, .twips = {1200, 5040, 1095, 375}},
    {.id = Combo3, .kind = EditBox, .in = Form1, .twips = {4080, 4680, 915, 315}, .text = "Combo3"},
    {.id = Combo4, .kind = EditBox, .in = Form1, .twips = {5250, 4680, 855, 315}, .text = "Combo4"},
    {.id = Combo5, .kind = EditBox, .in = Form1, .twips = {6270, 4680, 855, 315}, .text = "Combo5"},
    {.id = Combo6, .kind = ListBox, .in = Form1, .twips = {7290, 4680, 825, 315}},
    {.id = Command6, .kind = FacedButton, .in = Form1, .twips = {5280, 5160, 1815, 375}, .text = QT_TRANSLATE_NOOP("Window", "Set the time"), .background = Light},
    {.id = Timer1, .kind = Timer, .intervalMs = 480},
};
// clang-format on
}  // namespace table
using table::kControls;

constexpr const Control &row(Id id)
{
    return kControls[indexOf(id)];
}

// Every row stands at its Id's place, and every container comes before what it holds.
constexpr bool rowsInOrder()
{
    for (int i = 0; i < kControlCount; ++i) {
        if (indexOf(kControls[i].id) != i)
            return false;
        if (kControls[i].in != Id::Form1 && indexOf(kControls[i].in) >= i)
            return false;
    }
    return std::size(kControls) == size_t(kControlCount);
}
static_assert(rowsInOrder(), "the layout table must list every control once, in Id order");

// The window: its client area and where it opens on the screen.
inline constexpr QRect kForm1Twips{1320, 1845, 8310, 5775};

// Day cell i in Frame2: row i div 7, column i mod 7 (Sunday first), 105 twips apart.
constexpr QRect dayCellTwips(int i)
{
    const QRect first = row(Id::Label8).twips;
    return first.translated(360 * (i % 7), 360 * (i / 7));
}

// The list-only boxes' entries, in the window's language: entry i is text(i).
// Their logic reads the chosen place, never the text.
struct ListEntries {
    Id box;
    int count;
    QString (*text)(int);
    std::span<const std::string_view> designed;  // the English entries the box is sized for
};

// A weekday heading, Sunday first, and what stands before its letter (the first
// one's box reaches left of its frame).
struct WeekdayHeading {
    Id label;
    std::string_view padding;
};

// What a screen reader says for the controls whose own text says too little
// ("<", a bare box); labels and buttons with words speak their text.
struct SpokenName {
    Id control;
    std::string_view name;
};

// A label that names to a reader what it describes (Qt's buddy of a label is
// what it is the label for): the time text the clock face, the today line its frame.
struct LabelFor {
    Id label;
    Id control;
};

namespace table {
using enum Id;

inline constexpr std::string_view kAmPm[] = {"AM", "PM"};

inline constexpr ListEntries kLists[] = {
    {Combo1, 12, [](int i) { return shownMonthName(i + 1); }, kMonthNames},
    {Combo6, 2, dayPeriodName, kAmPm},
};

inline constexpr WeekdayHeading kWeekdayHeadings[7] = {
    {Label1, "  "}, {Label2, ""}, {Label3, ""}, {Label4, ""}, {Label5, ""}, {Label6, ""}, {Label7, ""},
};

// The weekday headings are spoken by their day's whole name (weekdayName).
inline constexpr SpokenName kSpokenNames[] = {
    {Frame1, QT_TRANSLATE_NOOP("Window", "Weekdays")},     {Combo1, QT_TRANSLATE_NOOP("Window", "Month")},
    {Combo2, QT_TRANSLATE_NOOP("Window", "Year")},         {Command1, QT_TRANSLATE_NOOP("Window", "Previous year")},
    {Command2, QT_TRANSLATE_NOOP("Window", "Next year")},  {Command3, QT_TRANSLATE_NOOP("Window", "Previous month")},
    {Command4, QT_TRANSLATE_NOOP("Window", "Next month")}, {Image1, QT_TRANSLATE_NOOP("Window", "Clock face")},
    {Combo3, QT_TRANSLATE_NOOP("Window", "Hour")},         {Combo4, QT_TRANSLATE_NOOP("Window", "Minute")},
    {Combo5, QT_TRANSLATE_NOOP("Window", "Second")},       {Combo6, QT_TRANSLATE_NOOP("Window", "AM or PM")},
};

inline constexpr LabelFor kLabelsFor[] = {{Label15, Image1}, {Label9, Frame2}, {Label10, Frame2}};

// Text1 takes its place between Command2 and Command5.
inline constexpr Id kTabOrder[] = {Combo1,   Command3, Command4, Combo2, Command1, Command2, Text1,
                                   Command5, Combo3,   Combo4,   Combo5, Combo6,   Command6};
}  // namespace table
using table::kLabelsFor;
using table::kLists;
using table::kSpokenNames;
using table::kTabOrder;
using table::kWeekdayHeadings;

// The class each kind of control is made of.
template <Kind> struct ClassOf;
template <> struct ClassOf<Kind::Label> {
    using type = QLabel;
};
template <> struct ClassOf<Kind::GridKeys> {
    using type = daywheel::GridKeys;
};
template <> struct ClassOf<Kind::HiddenTextBox> {
    using type = QLineEdit;
};
template <> struct ClassOf<Kind::Frame> {
    using type = QFrame;
};
template <> struct ClassOf<Kind::ListBox> {
    using type = daywheel::ListBox;
};
template <> struct ClassOf<Kind::EditBox> {
    using type = daywheel::EditBox;
};
template <> struct ClassOf<Kind::Button> {
    using type = QPushButton;
};
template <> struct ClassOf<Kind::FacedButton> {
    using type = QPushButton;
};
template <> struct ClassOf<Kind::Picture> {
    using type = daywheel::ClockFace;
};
template <> struct ClassOf<Kind::Timer> {
    using type = QTimer;
};

template <Id id> using ClassFor = typename ClassOf<row(id).kind>::type;

}  // namespace daywheel::layout
