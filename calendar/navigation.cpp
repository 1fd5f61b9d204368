// Month and year navigation: the year check, the list choice and the four arrows.
// The arrows only write the two boxes; the boxes' own handlers redraw the page.
#include "calendar/calendar_page.h"

#include "controls/announcement.h"
#include "controls/event_boxes.h"
#include "system/number_text.h"

#include <QLabel>

namespace daywheel {

// The year box holds, between events, at most four characters that read as a number.
void CalendarPage::Combo2_Change()
{
    const QString text = Combo2->text();
    if (text.size() > 4 || !isNumber(text)) {
        // Before any text was accepted there is nothing to put back; "0" ends the nesting.
        Combo2->setText(LastYearText.isEmpty() ? QStringLiteral("0") : LastYearText);
    }
    RedrawMonth();
    LastYearText = Combo2->text();
    if (Combo2->hasFocus())
        m_typedYear.start();  // typed: the page is told once typing pauses
}

void CalendarPage::Combo2_TypingDone()
{
    if (!m_typedYear.isActive())
        return;
    m_typedYear.stop();
    announcePage();
}

// A year chosen from the list is drawn; the last accepted text stays as it was.
void CalendarPage::Combo2_Click()
{
    RedrawMonth();
    announcePage();
}

void CalendarPage::stepYear(double by)
{
    Combo2->setText(numberText(readNumber(Combo2->text()).value_or(0) + by));
}

// At a wrap the year is written first, then the month is chosen.
void CalendarPage::stepMonth(int by)
{
    int month = Combo1->currentIndex() + by;
    if (month < 0) {
        month = 11;
        stepYear(-1);
    } else if (month > 11) {
        month = 0;
        stepYear(+1);
    }
    Combo1->setEntry(month);
}

// An arrow's result shows only on the page, away from the focus: it is told.
void CalendarPage::Command1_Click()
{
    stepYear(-1);
    announcePage();
}

void CalendarPage::Command2_Click()
{
    stepYear(+1);
    announcePage();
}

void CalendarPage::Command3_Click()
{
    stepMonth(-1);
    announcePage();
}

void CalendarPage::Command4_Click()
{
    stepMonth(+1);
    announcePage();
}

void CalendarPage::announcePage()
{
    announce(Label12, spokenPageName());
}

}  // namespace daywheel
