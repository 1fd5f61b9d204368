// The window's design as data: every control with its place, size, text,
// colours and font. Places and sizes are in twips (15 to a logical pixel).
#pragma once

#include <Qt>
#include <QRect>
#include <QString>
#include <span>
#include <string_view>

namespace daywheel::layout {

enum class Kind { Label, TextBox, HiddenTextBox, Frame, ListBox, EditBox, Button, FacedButton, Picture };

// Fixed colours and the roles of the user's colour scheme.
enum class Colour { Default, WindowGrey, Highlight, HighlightText, TitleBarText, Light };

enum class Face { Default, Banner, Heading };

struct Control {
    std::string_view name;
    Kind kind;
    std::string_view container;  // empty: the window itself
    int left, top, width, height;  // twips
    std::string_view text;
    Colour text_colour = Colour::Default;
    Colour background = Colour::Default;
    Face face = Face::Default;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
};

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kClientWidth = 8310, kClientHeight = 5775;
inline constexpr int kWindowLeft = 1320, kWindowTop = 1845;
inline constexpr int kDayCells = 42;

// All controls but the day cells, bottom of the stack first: creating them in
// this order gives the stacking order (later widgets lie on top).
extern const Control kControls[];
extern const int kControlCount;

// Fixed list entries of the list-only boxes.
struct ListEntries {
    std::string_view box;
    std::span<const std::string_view> entries;
};
extern const ListEntries kLists[];
extern const int kListCount;

// What a screen reader says for the controls whose own text says too little
// ("<", a bare box); labels and buttons with words speak their text.
struct SpokenName {
    std::string_view control;
    std::string_view name;
};
extern const SpokenName kSpokenNames[];
extern const int kSpokenNameCount;

extern const std::string_view kTabOrder[];
extern const int kTabOrderCount;

// Day cell i in Frame2: row i div 7, column i mod 7 (Sunday first).
inline QRect dayCellTwips(int i)
{
    return {360 * (i % 7), 120 + 360 * (i / 7), 255, 255};
}

inline QRect toPixels(const QRect &twips)
{
    return {twips.x() / kTwipsPerPixel, twips.y() / kTwipsPerPixel,
            twips.width() / kTwipsPerPixel, twips.height() / kTwipsPerPixel};
}

// The separator Line4, from (3870, 30) to (3870, 8100), and the hands' pivot.
inline constexpr int kSeparatorX = 3870, kSeparatorTop = 30, kSeparatorBottom = 8100;

}  // namespace daywheel::layout
