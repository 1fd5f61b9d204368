/*
 * Spells out the window's design as constant tables: the controls with their containers, places
 * and captions, then list entries, spoken names and tab order, each table followed by its row
 * count. Nothing here runs on its own account; the tables are data for the code that builds the
 * window. Rows refer to controls by name, so a name in a later table has to match a row of the
 * first. A frame's row stands before the rows of the labels it holds, so building from top to
 * bottom finds the container already made.
 */
#include "window/layout.h"

#include "calendar/month_facts.h"

namespace daywheel::layout {

namespace {
// Centres across the width but keeps the text at the top edge, so a label taller than its caption
// leaves the spare height below. The two banners and Label15 use it.
constexpr auto kCentred = Qt::AlignHCenter | Qt::AlignTop;
}

// clang-format off
const Control kControls[] = {
    // name        kind                 in        left  top   width height text                    text colour            background             face
    {"Label11",  Kind::Label,         "",       360,  120,  2895, 375,  "DAYWHEEL",             Colour::Highlight,     Colour::WindowGrey,    Face::Banner,  kCentred},
    {"Label12",  Kind::Label,         "",       960,  660,  1185, 375,  "",                     Colour::Highlight,     Colour::WindowGrey,    Face::Heading},
    {"Label13",  Kind::Label,         "",       2190, 660,  1185, 345,  "",                     Colour::Highlight,     Colour::WindowGrey,    Face::Heading},
    {"Image1",   Kind::Picture,       "",       4410, 1080, 3120, 3105, ""},
    {"Label14",  Kind::Label,         "",       4920, 120,  2025, 465,  "CLOCK",                Colour::Highlight,     Colour::WindowGrey,    Face::Banner,  kCentred},
    {"Label15",  Kind::Label,         "",       4980, 690,  2055, 315,  "",                     Colour::Highlight,     Colour::WindowGrey,    Face::Heading, kCentred},
    {"Combo1",   Kind::ListBox,       "",       210,  4650, 1335, 315,  ""},
    {"Combo2",   Kind::EditBox,       "",       2220, 4650, 855,  315,  ""},
    {"Command1", Kind::Button,        "",       3060, 4680, 255,  255,  "<"},
    {"Command2", Kind::Button,        "",       3270, 4680, 255,  255,  ">"},
    {"Command3", Kind::Button,        "",       1560, 4680, 255,  255,  "<"},
    {"Command4", Kind::Button,        "",       1800, 4680, 255,  255,  ">"},
    {"Text1",    Kind::TextBox,       "",       480,  1080, 2595, 3105, ""},
    {"Frame2",   Kind::Frame,         "",       540,  1380, 2475, 2775, "",                     Colour::Default,       Colour::HighlightText},
    {"Label9",   Kind::Label,         "Frame2", 390,  2400, 495,  255,  "Today ",               Colour::Default,       Colour::TitleBarText},
    {"Label10",  Kind::Label,         "Frame2", 990,  2400, 1215, 255,  "",                     Colour::Default,       Colour::TitleBarText},
    {"Frame1",   Kind::Frame,         "",       510,  1110, 2535, 285,  ""},
    {"Label1",   Kind::Label,         "Frame1", -30,  0,    375,  255,  "  S"},
    {"Label2",   Kind::Label,         "Frame1", 360,  0,    285,  255,  "M"},
    {"Label3",   Kind::Label,         "Frame1", 720,  0,    255,  255,  "T"},
    {"Label4",   Kind::Label,         "Frame1", 1080, 0,    375,  255,  "W"},
    {"Label5",   Kind::Label,         "Frame1", 1440, 0,    375,  255,  "T"},
    {"Label6",   Kind::Label,         "Frame1", 1800, 0,    375,  255,  "F"},
    {"Label7",   Kind::Label,         "Frame1", 2160, 0,    375,  255,  "S"},
    {"Command5", Kind::FacedButton,   "",       960,  5100, 1575, 315,  "Set as current date",  Colour::Default,       Colour::Light},
    {"Text2",    Kind::HiddenTextBox, "",       1200, 5040, 1095, 375,  ""},
    {"Combo3",   Kind::EditBox,       "",       4080, 4680, 915,  315,  "Combo3"},
    {"Combo4",   Kind::EditBox,       "",       5250, 4680, 855,  315,  "Combo4"},
    {"Combo5",   Kind::EditBox,       "",       6270, 4680, 855,  315,  "Combo5"},
    {"Combo6",   Kind::ListBox,       "",       7290, 4680, 825,  315,  ""},
    {"Command6", Kind::FacedButton,   "",       5280, 5160, 1815, 375,  "Set the time",         Colour::Default,       Colour::Light},
};
// clang-format on
const int kControlCount = int(std::size(kControls));

// The order sets the list index: AM is 0 and PM is 1.
constexpr std::string_view kAmPm[] = {"AM", "PM"};

// Entries go into a box in array order, so a month's place in kMonthNames is its index in Combo1.
// Reordering an array changes what a stored index means.
const ListEntries kLists[] = {
    {"Combo1", kMonthNames},
    {"Combo6", kAmPm},
};
// Taken from the array itself, so a new row is counted without a second edit.
const int kListCount = int(std::size(kLists));

// Captions repeat: "T" is both Tuesday and Thursday, and "<" steps the year on Command1 but the
// month on Command3. Each row names its own control, so row order carries no meaning.
const SpokenName kSpokenNames[] = {
    {"Label1", "Sunday"},          {"Label2", "Monday"},          {"Label3", "Tuesday"},
    {"Label4", "Wednesday"},       {"Label5", "Thursday"},        {"Label6", "Friday"},
    {"Label7", "Saturday"},        {"Frame1", "Weekdays"},        {"Frame2", "Days of the month"},
    {"Text1", "Calendar page"},    {"Combo1", "Month"},           {"Combo2", "Year"},
    {"Command1", "Previous year"}, {"Command2", "Next year"},     {"Command3", "Previous month"},
    {"Command4", "Next month"},    {"Image1", "Clock face"},
    {"Combo3", "Hour"},            {"Combo4", "Minute"},          {"Combo5", "Second"},
    {"Combo6", "AM or PM"},
};
const int kSpokenNameCount = int(std::size(kSpokenNames));

// Follows the screen, not the stacking order: the month and year row from left 210 to 3270,
// Command5 below it, then the time boxes from 4080 to 7290 and Command6 below them.
const std::string_view kTabOrder[] = {"Combo1",   "Command3", "Command4", "Combo2",
                                      "Command1", "Command2", "Command5", "Combo3",
                                      "Combo4",   "Combo5",   "Combo6",   "Command6"};
// Counts names, not links: 12 names make 11 neighbouring pairs, so a loop that joins each to the
// next stops one short.
const int kTabOrderCount = int(std::size(kTabOrder));

}  // namespace daywheel::layout
