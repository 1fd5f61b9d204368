#include "window/form1.h"

#include "calendar/calendar_page.h"
#include "clock/clock_face.h"
#include "clock/clock_panel.h"
#include "controls/accessibility.h"
#include "controls/announcement.h"
#include "controls/day_cell.h"
#include "controls/event_boxes.h"
#include "controls/grid_keys.h"
#include "controls/twips.h"
#include "setting/settable_clock.h"
#include "window/control_factory.h"
#include "window/scheme_colours.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace daywheel {

namespace {

using layout::Id;

// The window is a frame to assistive technology, as a main window is; a plain
// widget would be a filler, which screen readers do not announce as a window.
QAccessibleInterface *windowFace(const QString &className, QObject *object)
{
    if (className == QLatin1String("daywheel::Form1") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

}  // namespace

Form1::Form1(SettableClock &clock, MessageBox &messages, QWidget *parent)
      : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint),
        m_clockSetting(clock, messages)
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
    const QRect place = twipsToPixels(layout::kForm1Twips);
    setGeometry(place);
    setFixedSize(place.size());

    installAccessibility();
    static const bool windowFaceInstalled = (QAccessible::installFactory(windowFace), true);
    Q_UNUSED(windowFaceInstalled);
    {
        // Qt's line edits lay out their empty text in the application font before they
        // take their box's, which loaded a face the window never shows (2.3 M of the
        // 98.5 M instructions to the first paint). While the controls are made, the
        // application font is the window's own; message boxes get the desktop's again.
        const QFont desktopFont = QApplication::font();
        QApplication::setFont(base);
        createControls();
        QApplication::setFont(desktopFont);
    }

    CalendarControls calendar;
    calendar.Label10 = control<Id::Label10>();
    calendar.Label12 = control<Id::Label12>();
    calendar.Label13 = control<Id::Label13>();
    calendar.Label8 = m_cells;
    calendar.Combo1 = control<Id::Combo1>();
    calendar.Combo2 = control<Id::Combo2>();
    calendar.Command1 = control<Id::Command1>();
    calendar.Command2 = control<Id::Command2>();
    calendar.Command3 = control<Id::Command3>();
    calendar.Command4 = control<Id::Command4>();
    calendar.Command5 = control<Id::Command5>();
    calendar.Text1 = control<Id::Text1>();
    calendar.Text2 = control<Id::Text2>();
    m_calendar = new CalendarPage(calendar, clock, messages, m_clockSetting, this);

    ClockControls clockControls;
    clockControls.Label15 = control<Id::Label15>();
    clockControls.Image1 = control<Id::Image1>();
    clockControls.Combo3 = control<Id::Combo3>();
    clockControls.Combo4 = control<Id::Combo4>();
    clockControls.Combo5 = control<Id::Combo5>();
    clockControls.Combo6 = control<Id::Combo6>();
    clockControls.Command6 = control<Id::Command6>();
    clockControls.Timer1 = control<Id::Timer1>();
    m_clockPanel = new ClockPanel(clockControls, clock, messages, m_clockSetting, this);

    control<Id::Text1>()->setGrid(m_cells,
                                  {widget(Id::Label1), widget(Id::Label2), widget(Id::Label3), widget(Id::Label4),
                                   widget(Id::Label5), widget(Id::Label6), widget(Id::Label7)});
    wireEvents();
    Form_Load();
    control<Id::Combo1>()->setFocus();
}

Form1::~Form1() = default;

void Form1::createControls()
{
    const Faces faces(font());
    const Design design = Design::current();
    m_separatorX = design.separatorX();
    SchemeInks inks(QGuiApplication::palette());
    for (const layout::Control &c : layout::kControls) {
        QWidget *container = c.in == Id::Form1 ? this : widget(c.in);
        if (c.kind == layout::Kind::DayCells) {
            m_cells = makeDayCells(container, design);  // coloured by the page, which draws them at the start
            continue;
        }
        QObject *made = makeControl(c, container, faces, design);
        if (made)
            made->setObjectName(layout::toQString(layout::nameOf(c.id)));
        m_controls[size_t(indexOf(c.id))] = made;
        colour(c, inks);
    }

    for (const layout::SpokenName &spoken : layout::kSpokenNames) {
        QWidget *w = widget(spoken.control);
        w->setAccessibleName(layout::shownText(spoken.name));
        // A box's edit field is where typing goes; it answers to the box's name.
        if (auto *box = qobject_cast<QComboBox *>(w); box && box->lineEdit())
            box->lineEdit()->setAccessibleName(w->accessibleName());
    }

    for (int day = 0; day < 7; ++day) {
        const layout::WeekdayHeading &heading = layout::kWeekdayHeadings[day];
        auto *label = static_cast<QLabel *>(widget(heading.label));
        label->setText(layout::toQString(heading.padding) + weekdayLetter(day));
        label->setAccessibleName(weekdayName(day));
    }

    for (const layout::LabelFor &labelFor : layout::kLabelsFor)
        static_cast<QLabel *>(widget(labelFor.label))->setBuddy(widget(labelFor.control));

    for (const layout::ListEntries &list : layout::kLists) {
        auto *box = static_cast<QComboBox *>(widget(list.box));
        QStringList entries;
        entries.reserve(list.count);
        for (int i = 0; i < list.count; ++i)
            entries << list.text(i);
        box->addItems(entries);
        fitEntries(box, list.designed);
        box->setCurrentIndex(-1);  // no entry is chosen at creation
    }
    fitHeading(control<Id::Label12>(), control<Id::Combo1>(), kMonthNames);

    for (size_t i = 0; i + 1 < std::size(layout::kTabOrder); ++i)
        setTabOrder(widget(layout::kTabOrder[i]), widget(layout::kTabOrder[i + 1]));
}

// The colours row `c` names, in the scheme of `inks`. The day cells have none here:
// their colours are their state, which the page sets.
void Form1::colour(const layout::Control &c, SchemeInks &inks)
{
    // Image1 paints the hands over the picture (the separator's pen is fixed).
    QWidget *w =
        c.kind == layout::Kind::Line ? widget(Id::Image1) : qobject_cast<QWidget *>(m_controls[size_t(indexOf(c.id))]);
    if (w)
        colourControl(c, w, inks);
}

// A desktop that changes its colour scheme while the window is open (Plasma does)
// gets the window in the new scheme, readable as at the start. The window has a
// palette of its own (its grey), so the new scheme reaches it as a change of that
// palette, not as the application's; the controls are coloured once they are made.
void Form1::changeEvent(QEvent *event)
{
    const bool schemeChanged =
        event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange;
    if (schemeChanged && m_clockPanel) {
        SchemeInks inks(QGuiApplication::palette());
        for (const layout::Control &c : layout::kControls)
            colour(c, inks);
    }
    QWidget::changeEvent(event);
}

void Form1::wireEvents()
{
    CalendarPage *page = m_calendar;
    connect(control<Id::Combo1>(), &ListBox::clicked, page, &CalendarPage::RedrawMonth);
    // The user's choice, after its redraw; a month chosen by code is told by what chose it.
    connect(control<Id::Combo1>(), &QComboBox::activated, page, &CalendarPage::announcePage);
    connect(control<Id::Combo2>(), &EditBox::changed, page, &CalendarPage::Combo2_Change);
    connect(control<Id::Combo2>(), &EditBox::clicked, page, &CalendarPage::Combo2_Click);
    connect(control<Id::Combo2>()->lineEdit(), &QLineEdit::editingFinished, page, &CalendarPage::Combo2_TypingDone);
    connect(control<Id::Command1>(), &QPushButton::clicked, page, &CalendarPage::Command1_Click);
    connect(control<Id::Command2>(), &QPushButton::clicked, page, &CalendarPage::Command2_Click);
    connect(control<Id::Command3>(), &QPushButton::clicked, page, &CalendarPage::Command3_Click);
    connect(control<Id::Command4>(), &QPushButton::clicked, page, &CalendarPage::Command4_Click);
    for (DayCell *cell : m_cells)
        connect(cell, &DayCell::clicked, page, &CalendarPage::Label8_Click);
    connect(control<Id::Command5>(), &QPushButton::clicked, page, &CalendarPage::Command5_Click);
    connect(control<Id::Text1>(), &GridKeys::entered, page, &CalendarPage::Text1_GotFocus);
    connect(control<Id::Text1>(), &GridKeys::left, page, &CalendarPage::Text1_LostFocus);
    connect(control<Id::Text1>(), &GridKeys::moved, page, &CalendarPage::Text1_Arrow);
    connect(control<Id::Text1>(), &GridKeys::pressed, page, &CalendarPage::Text1_Space);

    ClockPanel *clock = m_clockPanel;
    connect(control<Id::Timer1>(), &QTimer::timeout, clock, &ClockPanel::Timer1_Timer);
    connect(control<Id::Combo3>(), &EditBox::changed, clock, &ClockPanel::Combo3_Change);
    connect(control<Id::Combo4>(), &EditBox::changed, clock, &ClockPanel::Combo4_Change);
    connect(control<Id::Combo5>(), &EditBox::changed, clock, &ClockPanel::Combo5_Change);
    for (EditBox *field : {control<Id::Combo3>(), control<Id::Combo4>(), control<Id::Combo5>()})
        connect(field, &EditBox::gotFocus, clock, &ClockPanel::TimeField_GotFocus);
    connect(control<Id::Combo6>(), &ListBox::gotFocus, clock, &ClockPanel::TimeField_GotFocus);
    for (EditBox *field : {control<Id::Combo3>(), control<Id::Combo4>(), control<Id::Combo5>()})
        connect(field, &EditBox::escaped, clock, &ClockPanel::TimeField_Escape);
    connect(control<Id::Combo6>(), &ListBox::escaped, clock, &ClockPanel::TimeField_Escape);
    connect(control<Id::Combo6>(), &QComboBox::activated, clock, &ClockPanel::Combo6_Chosen);
    connect(control<Id::Command6>(), &QPushButton::clicked, clock, &ClockPanel::Command6_Click);

    // The halves meet only here: a date the user sets carries the stopped fields with it,
    // and a new day moves the page's today.
    connect(page, &CalendarPage::dateSet, clock, &ClockPanel::DateSet);
    connect(clock, &ClockPanel::dayChanged, page, &CalendarPage::DayChanged);

    // A reader hears the window and its first control at start; after the first tick, once,
    // the date and the time the window then shows, so that nobody walks the window for them.
    connect(
        control<Id::Timer1>(), &QTimer::timeout, this,
        [this] {
            //: Read out once at start: the today line ("Today " and its date), then the time text.
            announce(this, QCoreApplication::translate("Window", "%1%2, %3")
                               .arg(control<Id::Label9>()->text(), control<Id::Label10>()->text(),
                                    control<Id::Label15>()->text()));
        },
        Qt::SingleShotConnection);
}

// The clock first, then the calendar, then the time lists.
void Form1::Form_Load()
{
    m_clockPanel->PrepareClock();
    m_calendar->CalendarStartUp();
    m_clockPanel->FillTimeLists();
}

// Line4: each pixel under it becomes NOT (pen AND background); with its black pen that is
// white on any background, so it is painted white. Qt's raster op would give the same pixels,
// but sends a tall line's rows through its painting threads (four started for this one line).
void Form1::paintEvent(QPaintEvent *event)
{
    const layout::Control &line4 = layout::row(Id::Line4);
    // Through the middle of its pixel column, so that at any scale it covers that column whole.
    const QPointF halfPixel(kTwipsPerPixel / 2.0, 0);
    const QLineF line(QPointF(m_separatorX, line4.from.y()) + halfPixel,
                      QPointF(m_separatorX, line4.to.y()) + halfPixel);
    const qreal width = line4.penWidth * kTwipsPerPixel;
    // Most repaints of the window lie away from the line (a tick's, under the second field).
    const QRectF reach = QRectF(line.p1(), line.p2()).normalized().adjusted(-width, -width, width, width);
    if (!event->region().intersects(
            QRectF(reach.topLeft() / kTwipsPerPixel, reach.size() / kTwipsPerPixel).toAlignedRect()))
        return;
    QPainter painter(this);
    painter.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
    painter.setPen(QPen(Qt::white, width));
    painter.drawLine(line);
}

}  // namespace daywheel
