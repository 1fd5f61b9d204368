// What a screen reader finds in the window: the accessible tree as Qt hands it
// to AT-SPI, read through QAccessible.
#include "calendar_steps.h"
#include "controls/message_box.h"
#include "form_fixture.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

using namespace daywheel;
using namespace daywheel::test;

namespace {

QAccessibleInterface *accessible(QObject *o)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(o);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(o->objectName()));
    return iface;
}

QString spokenName(QObject *o)
{
    return accessible(o)->text(QAccessible::Name);
}

// Every event Qt would pass on to assistive technology, while a test runs.
QList<QAccessibleEvent *> *g_events = nullptr;
// What was announced, in order: the texts of Qt's announcements, or, before Qt 6.8,
// the texts the window's notification was shown with.
QStringList *g_announced = nullptr;

void recordEvent(QAccessibleEvent *event)
{
    if (!g_events)
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement)
        *g_announced << static_cast<QAccessibleAnnouncementEvent *>(event)->message();
#endif
    if (event->type() == QAccessible::ObjectShow && event->object() &&
        event->object()->objectName() == QLatin1String("Announcement")) {
        QAccessibleInterface *iface = event->accessibleInterface();
        *g_announced << (iface && iface->role() == QAccessible::Notification ? iface->text(QAccessible::Name)
                                                                             : QStringLiteral("(no notification)"));
    }
    // The event lives on the sender's stack: keep the facts, not the event.
    if (event->type() == QAccessible::TextUpdated) {
        const auto *update = static_cast<QAccessibleTextUpdateEvent *>(event);
        g_events->append(new QAccessibleTextUpdateEvent(event->object(), update->changePosition(),
                                                        update->textRemoved(), update->textInserted()));
        return;
    }
    g_events->append(new QAccessibleEvent(event->object(), event->type()));
}

void tick(const FormFixture &f)
{
    QVERIFY(QMetaObject::invokeMethod(f.form->findChild<QTimer *>(QStringLiteral("Timer1")), "timeout",
                                      Qt::DirectConnection));
}

}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // As when a screen reader is running: only then does Qt send events.
        QAccessible::installUpdateHandler(recordEvent);
        QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        platform->setActive(true);
        QVERIFY(QAccessible::isActive());
    }
    void init()
    {
        f = std::make_unique<FormFixture>(at(2024, 3, 5));
        g_events = &events;
        g_announced = &announcements;
    }
    void cleanup()
    {
        g_events = nullptr;
        g_announced = nullptr;
        announcements.clear();
        qDeleteAll(events);
        events.clear();
        f.reset();
    }

    void everyShownControlHasAName();
    void controlNames_data();
    void controlNames();
    void boxesGiveTheirTextAsValue();
    void boxesGiveTheirTextToRead_data();
    void boxesGiveTheirTextToRead();
    void aBoxNamesItsChosenEntry_data();
    void aBoxNamesItsChosenEntry();
    void aNewTextIsAnnounced_data();
    void aNewTextIsAnnounced();
    void aBoxTellsNoSelectionAsTheFocusComesAndGoes_data();
    void aBoxTellsNoSelectionAsTheFocusComesAndGoes();
    void dayCellsSpeakDateAndState_data();
    void dayCellsSpeakDateAndState();
    void pressingACellClicksIt_data();
    void pressingACellClicksIt();
    void aMarkIsAnnounced();
    void aNewPageRenamesTheCells();
    void theMessageBoxIsReadOut();
    void theGridIsAListOfTheDays();
    void theClockFaceDescribesTheTimeItShows();
    void labelsNameWhatTheyDescribe_data();
    void labelsNameWhatTheyDescribe();
    void aSettingIsAnnounced_data();
    void aSettingIsAnnounced();
    void aResultIsAnnouncedOnce_data();
    void aResultIsAnnouncedOnce();
    void aTickSaysOnlyWhatMoved_data();
    void aTickSaysOnlyWhatMoved();
    void theFirstTickTellsTheDateAndTime();

private:
    bool announced(QObject *o, QAccessible::Event type) const
    {
        return std::any_of(events.begin(), events.end(),
                           [&](QAccessibleEvent *e) { return e->object() == o && e->type() == type; });
    }
    void forgetEvents()
    {
        qDeleteAll(events);
        events.clear();
    }

    std::unique_ptr<FormFixture> f;
    QList<QAccessibleEvent *> events;
    QStringList announcements;
};

// Walk the tree from the window down, as a screen reader does: whatever is
// on screen and can be reached has something to say. Blank day cells are the
// one exception: they hold no day.
void TestAccessibility::everyShownControlHasAName()
{
    QStringList unnamed;
    int reached = 0;
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *iface) {
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface *child = iface->child(i);
            if (!child || child->state().invisible)
                continue;
            ++reached;
            auto *cell = qobject_cast<DayCell *>(child->object());
            const bool blankCell = cell && cell->text().trimmed().isEmpty();
            if (child->text(QAccessible::Name).trimmed().isEmpty() && !blankCell)
                unnamed << (child->object() ? child->object()->objectName() : QStringLiteral("?"));
            walk(child);
        }
    };
    // One tick puts the time into the time text.
    tick(*f);
    QAccessibleInterface *window = accessible(f->form.get());
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Daywheel"));
    walk(window);
    QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("no name: ") + unnamed.join(u", ")));
    QVERIFY2(reached > 70, qPrintable(QString::number(reached)));  // the controls and the 42 cells
}

void TestAccessibility::controlNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    const struct {
        const char *control, *name;
        QAccessible::Role role;
    } rows[] = {
        {"Combo1", "Month", QAccessible::ComboBox},
        {"Combo2", "Year", QAccessible::ComboBox},
        {"Command1", "Previous year", QAccessible::Button},
        {"Command2", "Next year", QAccessible::Button},
        {"Command3", "Previous month", QAccessible::Button},
        {"Command4", "Next month", QAccessible::Button},
        {"Command5", "Set as current date", QAccessible::Button},
        {"Command6", "Set the time", QAccessible::Button},
        {"Combo3", "Hour", QAccessible::ComboBox},
        {"Combo4", "Minute", QAccessible::ComboBox},
        {"Combo5", "Second", QAccessible::ComboBox},
        {"Combo6", "AM or PM", QAccessible::ComboBox},
        {"Label1", "Sunday", QAccessible::StaticText},
        {"Label7", "Saturday", QAccessible::StaticText},
        {"Label12", "MARCH", QAccessible::StaticText},
        {"Label13", "2024", QAccessible::StaticText},
    };
    for (const auto &r : rows)
        QTest::newRow(r.control) << QString::fromLatin1(r.control) << QString::fromLatin1(r.name) << int(r.role);
}

// The arrows say which way they go; the weekday letters say the whole day.
void TestAccessibility::controlNames()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    QWidget *w = f->find(control);
    QCOMPARE(spokenName(w), name);
    QCOMPARE(int(accessible(w)->role()), role);
}

// A box speaks its name first and its text as the value; typing goes to its
// edit field, which answers to the same name.
void TestAccessibility::boxesGiveTheirTextAsValue()
{
    QAccessibleInterface *month = accessible(f->find("Combo1"));
    QCOMPARE(month->text(QAccessible::Value), QStringLiteral("MARCH"));
    QCOMPARE(month->childCount(), 1);

    auto *year = f->editBox("Combo2");
    QAccessibleInterface *iface = accessible(year);
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("2024"));
    QCOMPARE(iface->childCount(), 2);
    QCOMPARE(iface->child(1)->object(), year->lineEdit());
    QCOMPARE(iface->child(1)->text(QAccessible::Name), QStringLiteral("Year"));
    QCOMPARE(iface->indexOfChild(iface->child(1)), 1);
    year->setFocus();
    QCOMPARE(iface->focusChild()->object(), year->lineEdit());

    // The list opens and closes as a reader's "show menu" asks.
    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(year->view()->isVisible());
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(!year->view()->isVisible());
    QCOMPARE(year->text(), QStringLiteral("2024"));
}

void TestAccessibility::boxesGiveTheirTextToRead_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    // After one tick at 10:15:00.
    QTest::newRow("month") << "Combo1"
                           << "Month"
                           << "MARCH";
    QTest::newRow("year") << "Combo2"
                          << "Year"
                          << "2024";
    QTest::newRow("hour") << "Combo3"
                          << "Hour"
                          << "10";
    QTest::newRow("minute") << "Combo4"
                            << "Minute"
                            << "15";
    QTest::newRow("second") << "Combo5"
                            << "Second"
                            << "0";
    QTest::newRow("half of the day") << "Combo6"
                                     << "AM or PM"
                                     << "AM";
}

// AT-SPI hands on a value only as a number, so a reader gets the box's text
// through its text interface (Orca reads a combo box's own text when it has no
// entry child), while the name stays what the box is for.
void TestAccessibility::boxesGiveTheirTextToRead()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, shown);
    tick(*f);
    QWidget *box = f->find(control);
    QAccessibleInterface *iface = accessible(box);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Value), shown);
    QAccessibleTextInterface *text = iface->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), int(shown.size()));
    QCOMPARE(text->text(0, text->characterCount()), shown);
    QCOMPARE(text->text(0, -1), shown);  // AT-SPI's "to the end"
    QCOMPARE(text->text(1, 1), QString());
    QCOMPARE(text->selectionCount(), 0);

    // The first character is where the box shows it, so a reader's pointer finds it.
    const QRect first = text->characterRect(0);
    QVERIFY2(
        QRect(box->mapToGlobal(QPoint(0, 0)), box->size()).contains(first),
        qPrintable(QStringLiteral("%1,%2 %3x%4").arg(first.x()).arg(first.y()).arg(first.width()).arg(first.height())));
    if (!qobject_cast<EditBox *>(box))  // an edit field's geometry is its own line edit's
        QCOMPARE(text->offsetAtPoint(first.center()), 0);
    QVERIFY(text->characterRect(int(shown.size())).isEmpty());
}

void TestAccessibility::aBoxNamesItsChosenEntry_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");  // empty: no entry is chosen
    QTest::newRow("month") << "Combo1" << QString() << "MARCH";
    QTest::newRow("year") << "Combo2" << QString() << "2024";
    QTest::newRow("a year typed that is no entry") << "Combo2"
                                                   << "020" << QString();
    QTest::newRow("hour") << "Combo3" << QString() << "10";
    QTest::newRow("half of the day") << "Combo6" << QString() << "AM";
}

// A reader asks a box for its selected item before it looks for one in the list below
// it, which for the year box means 9999 entries.
void TestAccessibility::aBoxNamesItsChosenEntry()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    QSKIP("Qt before 6.5 has no selection interface for a box");
#else
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    tick(*f);
    auto *box = f->find<QComboBox>(control);
    if (!typed.isEmpty()) {
        box->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), typed);
    }
    QAccessibleSelectionInterface *selection = accessible(box)->selectionInterface();
    QVERIFY(selection);
    QCOMPARE(selection->selectedItemCount(), chosen.isEmpty() ? 0 : 1);
    if (chosen.isEmpty()) {
        QVERIFY(selection->selectedItems().isEmpty());
        return;
    }
    QAccessibleInterface *entry = selection->selectedItem(0);
    QVERIFY(entry);
    QCOMPARE(entry->text(QAccessible::Name), chosen);
    QVERIFY(selection->isSelected(entry));
#endif
}

void TestAccessibility::aNewTextIsAnnounced_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("a list-only box") << "Combo1"
                                     << "APRIL"
                                     << "MARCH"
                                     << "APRIL";
    QTest::newRow("an editable box") << "Combo2"
                                     << "2025"
                                     << "2024"
                                     << "2025";
    // The year check puts back the last accepted year: the edit field never shows the letter.
    QTest::newRow("a text put back") << "Combo2"
                                     << "2024x"
                                     << "2024"
                                     << "2024";
}

// A reader that has read a box's text hears of each new text it shows, once
// and with what it replaced, and of none that the box only held while a check ran.
void TestAccessibility::aNewTextIsAnnounced()
{
    QFETCH(QString, control);
    QFETCH(QString, written);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QWidget *box = f->find(control);
    QCOMPARE(accessible(box)->textInterface()->text(0, -1), before);
    qDeleteAll(events);
    events.clear();

    if (auto *edit = qobject_cast<EditBox *>(box))
        edit->setText(written);
    else
        f->listBox(qPrintable(control))->setText(written);

    QCOMPARE(accessible(box)->textInterface()->text(0, -1), after);
    QStringList updates;
    for (QAccessibleEvent *e : std::as_const(events))
        if (e->object() == box && e->type() == QAccessible::TextUpdated) {
            const auto *update = static_cast<QAccessibleTextUpdateEvent *>(e);
            updates << update->textRemoved() + u'>' + update->textInserted();
        }
    QCOMPARE(updates, before == after ? QStringList() : QStringList{before + u'>' + after});
}

void TestAccessibility::aBoxTellsNoSelectionAsTheFocusComesAndGoes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("before");  // the control the focus comes from and goes back to
    QTest::newRow("year") << "Combo2"
                          << "Command4";
    QTest::newRow("hour") << "Combo3"
                          << "Command5";
    QTest::newRow("minute") << "Combo4"
                            << "Combo3";
    QTest::newRow("second") << "Combo5"
                            << "Combo4";
}

// Tabbing into an editable box selects its text, and leaving drops the
// selection, as for every edit field; a reader hears the box's name and text
// from the focus alone, not a selection first and an unselection after. What
// the user selects in the box is told.
void TestAccessibility::aBoxTellsNoSelectionAsTheFocusComesAndGoes()
{
    QFETCH(QString, box);
    QFETCH(QString, before);
    tick(*f);
    auto *edit = f->editBox(qPrintable(box));
    QWidget *previous = f->find(before);
    previous->setFocus(Qt::TabFocusReason);
    forgetEvents();

    edit->setFocus(Qt::TabFocusReason);
    QCOMPARE(edit->lineEdit()->selectedText(), edit->text());
    QVERIFY(!edit->text().isEmpty());
    QVERIFY(announced(edit, QAccessible::Focus));
    QVERIFY(!announced(edit->lineEdit(), QAccessible::TextSelectionChanged));

    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(edit->lineEdit()->selectedText(), edit->text().right(1));
    QVERIFY(announced(edit->lineEdit(), QAccessible::TextSelectionChanged));

    forgetEvents();
    previous->setFocus(Qt::BacktabFocusReason);
    QVERIFY(!edit->lineEdit()->hasSelectedText());
    QVERIFY(announced(previous, QAccessible::Focus));
    QVERIFY(!announced(edit->lineEdit(), QAccessible::TextSelectionChanged));
}

void TestAccessibility::dayCellsSpeakDateAndState_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<bool>("selected");
    // 1 March 2024 is a Friday: cell 5 holds day 1.
    QTest::newRow("a plain day") << 1 << false << "Friday 1 March 2024" << false;
    QTest::newRow("today") << 5 << false << "Tuesday 5 March 2024, today" << false;
    QTest::newRow("today stays today when clicked") << 5 << true << "Tuesday 5 March 2024, today" << false;
    QTest::newRow("a marked day") << 12 << true << "Tuesday 12 March 2024, selected" << true;
    QTest::newRow("the last day") << 31 << false << "Sunday 31 March 2024" << false;
}

void TestAccessibility::dayCellsSpeakDateAndState()
{
    QFETCH(int, day);
    QFETCH(bool, mark);
    QFETCH(QString, spoken);
    QFETCH(bool, selected);
    DayCell *cell = f->cell(5 + day - 1);
    if (mark)
        f->clickCell(5 + day - 1);
    QAccessibleInterface *iface = accessible(cell);
    QCOMPARE(iface->text(QAccessible::Name), spoken);
    QCOMPARE(iface->role(), QAccessible::ListItem);
    QVERIFY(iface->state().selectable);
    QCOMPARE(bool(iface->state().selected), selected);
}

void TestAccessibility::pressingACellClicksIt_data()
{
    QTest::addColumn<int>("markFirst");
    QTest::addColumn<int>("press");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<int>("marked");
    QTest::addColumn<QString>("spoken");
    // 1 March 2024 is a Friday: cell 5 holds day 1, cell 9 today (the 5th), cells 0-4 no day.
    QTest::newRow("a plain day") << -1 << 16 << true << 16 << "Tuesday 12 March 2024, selected";
    QTest::newRow("another day moves the mark") << 16 << 5 << true << 5 << "Friday 1 March 2024, selected";
    QTest::newRow("today takes no mark") << 16 << 9 << true << 16 << "Tuesday 5 March 2024, today";
    QTest::newRow("a cell without a day") << -1 << 0 << false << -1 << "";
    QTest::newRow("a cell without a day keeps the mark") << 16 << 0 << false << 16 << "";
}

// A reader marks a day through the cell's action, exactly as a click does; a
// cell without a day offers nothing, and pressing it anyway changes nothing.
void TestAccessibility::pressingACellClicksIt()
{
    QFETCH(int, markFirst);
    QFETCH(int, press);
    QFETCH(bool, offered);
    QFETCH(int, marked);
    QFETCH(QString, spoken);
    if (markFirst >= 0)
        f->clickCell(markFirst);
    QAccessibleActionInterface *actions = accessible(f->cell(press))->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()), offered);

    actions->doAction(QAccessibleActionInterface::pressAction());

    QCOMPARE(f->cellsWithBackground(cell_colours::kRed), marked < 0 ? QList<int>{} : QList<int>{marked});
    QCOMPARE(spokenName(f->cell(press)), spoken);
    QCOMPARE(bool(accessible(f->cell(press))->state().selected), press == marked);
}

// Marking a day changes what its cell says and that it is selected; a reader
// hears of both without having to look again.
void TestAccessibility::aMarkIsAnnounced()
{
    DayCell *cell = f->cell(5 + 12 - 1);
    f->clickCell(5 + 12 - 1);
    QVERIFY(announced(cell, QAccessible::NameChanged));
    QVERIFY(announced(cell, QAccessible::StateChanged));

    DayCell *blank = f->cell(0);
    QVERIFY(spokenName(blank).isEmpty());
    QVERIFY(!accessible(blank)->state().selectable);
}

void TestAccessibility::aNewPageRenamesTheCells()
{
    f->click("Command4");
    QCOMPARE(f->label("Label12")->text(), QStringLiteral("APRIL"));
    // 1 April 2024 is a Monday: cell 1. No cell of April is today.
    QCOMPARE(spokenName(f->cell(1)), QStringLiteral("Monday 1 April 2024"));
    QCOMPARE(spokenName(f->cell(1 + 4)), QStringLiteral("Friday 5 April 2024"));
    QVERIFY(spokenName(f->cell(0)).isEmpty());
}

// The box a failed "Set as current date" brings is announced as an alert and
// reads its prompt out; the host box is the one the program really shows.
void TestAccessibility::theMessageBoxIsReadOut()
{
    const QString prompt = QStringLiteral("This date cannot be set.");
    QString title, text;
    bool alerted = false;
    QAccessible::Role role = QAccessible::NoRole;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        QAccessibleInterface *iface = accessible(box);
        role = iface->role();
        title = iface->text(QAccessible::Name);
        // The prompt is the box's label; a reader speaks the children in turn.
        for (int i = 0; i < iface->childCount(); ++i)
            if (iface->child(i)->role() == QAccessible::StaticText)
                text += iface->child(i)->text(QAccessible::Name);
        alerted = announced(box, QAccessible::Alert);
        box->accept();
    });
    HostMessageBox().show(f->form.get(), prompt);
    QCOMPARE(title, QStringLiteral("Daywheel"));
    QCOMPARE(role, QAccessible::AlertMessage);
    QVERIFY2(text.contains(prompt), qPrintable(text));
    QVERIFY(alerted);
}

// The grid is the list of its page's days: a reader counts "12 of 31", and moving the
// ring a week down speaks one day, not the week's row as a table's reader would.
void TestAccessibility::theGridIsAListOfTheDays()
{
    QWidget *text1 = f->find("Text1");
    QAccessibleInterface *grid = accessible(text1);
    QCOMPARE(grid->role(), QAccessible::List);
    QCOMPARE(grid->text(QAccessible::Name), QStringLiteral("March 2024"));
    QVERIFY(!grid->textInterface());
    QVERIFY(!grid->tableInterface());
    QCOMPARE(grid->childCount(), 31);
    for (int i = 0; i < grid->childCount(); ++i) {
        QCOMPARE(grid->child(i)->role(), QAccessible::ListItem);
        QCOMPARE(grid->child(i)->parent()->object(), text1);
        QCOMPARE(grid->indexOfChild(grid->child(i)), i);
    }
    // The today line and the eleven blank cells of March 2024 stay in their frame.
    QCOMPARE(accessible(f->find("Frame2"))->childCount(), 2 + 11);
    QAccessibleInterface *blank = accessible(f->cell(0));
    QCOMPARE(blank->text(QAccessible::Name).trimmed(), QString());
    QCOMPARE(blank->parent()->object(), f->find("Frame2"));
    QCOMPARE(blank->role(), QAccessible::ListItem);  // as when the next page puts a day there

    // 12 March 2024, a Tuesday: cell 16, the list's twelfth item.
    QAccessibleInterface *twelfth = grid->child(11);
    QVERIFY(twelfth);
    QCOMPARE(twelfth->object(), f->cell(16));
    QCOMPARE(twelfth->text(QAccessible::Name), QStringLiteral("Tuesday 12 March 2024"));
    QCOMPARE(twelfth->parent()->object(), text1);
    QCOMPARE(grid->indexOfChild(twelfth), 11);
    QVERIFY(!twelfth->tableCellInterface());
    QCOMPARE(grid->child(31), nullptr);
    QCOMPARE(grid->childAt(twelfth->rect().center().x(), twelfth->rect().center().y())->object(), f->cell(16));

    f->clickCell(16);
    QVERIFY(twelfth->state().selected);

    // The ring is the list's focus: on the marked day as the keyboard comes in.
    QCOMPARE(grid->focusChild(), nullptr);
    text1->setFocus(Qt::TabFocusReason);
    QCOMPARE(grid->focusChild()->object(), f->cell(16));
    // A page of 30 days lists 30; its first day moves to another cell.
    f->click("Command4");
    QCOMPARE(grid->text(QAccessible::Name), QStringLiteral("April 2024"));
    QCOMPARE(grid->childCount(), 30);
    QCOMPARE(grid->child(0)->text(QAccessible::Name), QStringLiteral("Monday 1 April 2024"));
}

// The face is a picture of the time; a reader finds that time as its
// description, which changes with the time shown and at no other tick.
void TestAccessibility::theClockFaceDescribesTheTimeItShows()
{
    QWidget *face = f->find("Image1");
    QAccessibleInterface *iface = accessible(face);
    QCOMPARE(iface->role(), QAccessible::Graphic);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Clock face"));
    QCOMPARE(iface->text(QAccessible::Description), QString());  // no hands before the first tick

    tick(*f);
    const QString first = f->label("Label15")->text();
    QVERIFY(!first.isEmpty());
    QCOMPARE(iface->text(QAccessible::Description), first);

    const auto toldChanges = [&] {
        return std::count_if(events.begin(), events.end(), [&](QAccessibleEvent *e) {
            return e->object() == face && e->type() == QAccessible::DescriptionChanged;
        });
    };
    forgetEvents();
    tick(*f);  // the same second
    QCOMPARE(toldChanges(), 0);
    f->clock.advance(60 * 1000);
    tick(*f);
    QCOMPARE(toldChanges(), 1);
    QVERIFY(f->label("Label15")->text() != first);
    QCOMPARE(iface->text(QAccessible::Description), f->label("Label15")->text());
}

void TestAccessibility::labelsNameWhatTheyDescribe_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("control");
    QTest::newRow("the time text, the face") << "Label15"
                                             << "Image1";
    QTest::newRow("\"Today \", its frame") << "Label9"
                                           << "Frame2";
    QTest::newRow("today's date, its frame") << "Label10"
                                             << "Frame2";
}

// The time text and the today line are the labels of what they describe, both
// ways round; the today line's frame is named by it.
void TestAccessibility::labelsNameWhatTheyDescribe()
{
    QFETCH(QString, label);
    QFETCH(QString, control);
    tick(*f);
    QAccessibleInterface *labelFace = accessible(f->find(label));
    QAccessibleInterface *controlFace = accessible(f->find(control));
    const auto holds = [](const QList<QPair<QAccessibleInterface *, QAccessible::Relation>> &related,
                          QAccessibleInterface *other,
                          QAccessible::Relation relation) { return related.contains(qMakePair(other, relation)); };
    QVERIFY(holds(controlFace->relations(QAccessible::Label), labelFace, QAccessible::Label));
    QVERIFY(holds(labelFace->relations(QAccessible::Labelled), controlFace, QAccessible::Labelled));
    if (control == u"Frame2")
        QCOMPARE(controlFace->text(QAccessible::Name),
                 (QStringLiteral("Today ") + f->label("Label10")->text()).simplified());
}

void TestAccessibility::aResultIsAnnouncedOnce_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("spoken");
    // 5 March 2024, a Tuesday, 10:15: cell 5 holds day 1, cell 9 today.
    QTest::newRow("Down in the month box") << "Down in Combo1" << QStringList{"April 2024"};
    QTest::newRow("month >") << "Command4" << QStringList{"April 2024"};
    QTest::newRow("month <") << "Command3" << QStringList{"February 2024"};
    QTest::newRow("year >") << "Command2" << QStringList{"March 2025"};
    QTest::newRow("year <") << "Command1" << QStringList{"March 2023"};
    QTest::newRow("a year picked from the list") << "Down in Combo2" << QStringList{"March 2025"};
    QTest::newRow("a day selected") << "cell 16" << QStringList{"12 March 2024 selected"};
    QTest::newRow("the selected day again")
        << "cell 16 twice" << QStringList{"12 March 2024 selected", "12 March 2024 selected"};
    // Today's cell takes no mark, and says why; a blank cell holds no day: the page does not change.
    QTest::newRow("today's cell") << "cell 9" << QStringList{"Today, already the date"};
    QTest::newRow("a blank cell") << "cell 0" << QStringList{};
    // A typed year's page is told once typing pauses, or at Enter or Tab; not at each digit.
    QTest::newRow("a year typed") << "type 1979" << QStringList{};
    QTest::newRow("a year typed, then a pause") << "type 1979, pause" << QStringList{"March 1979"};
    QTest::newRow("a year typed, then Enter") << "type 1979, Enter" << QStringList{"March 1979"};
    QTest::newRow("a year typed, then Tab") << "type 1979, Tab" << QStringList{"March 1979"};
    // The clock stops as a time field takes the focus, and runs again on Escape.
    QTest::newRow("Escape in a time field")
        << "Escape in Combo4"
        << QStringList{"Clock stopped; set the time or press Escape", "Clock running again, 10:15:00"};
    // Orca 48, with Qt 6.8, reads the list box's new text itself; Orca 43 needs it told.
    QTest::newRow("Down in the AM/PM box")
        << "Down in Combo6"
        << (QT_VERSION < QT_VERSION_CHECK(6, 8, 0) ? QStringList{"Clock stopped; set the time or press Escape", "PM"}
                                                   : QStringList{"Clock stopped; set the time or press Escape"});
    QTest::newRow("a tick") << "tick" << QStringList{};
}

// What the user's action did is told once, in the words the window shows;
// what code does meanwhile (the redraws nested in an arrow, the tick) tells nothing.
void TestAccessibility::aResultIsAnnouncedOnce()
{
    QFETCH(QString, action);
    QFETCH(QStringList, spoken);
    tick(*f);
    announcements.clear();

    if (action.startsWith(u"Down in ")) {
        QWidget *box = f->find(action.mid(8));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
    } else if (action.startsWith(u"Command")) {
        f->click(qPrintable(action));
    } else if (action.startsWith(u"cell ")) {
        const int index = action.section(u' ', 1, 1).toInt();
        f->clickCell(index);
        if (action.endsWith(u"twice"))
            f->clickCell(index);
    } else if (action.startsWith(u"type 1979")) {
        auto *year = f->editBox("Combo2");
        year->setFocus();
        year->lineEdit()->selectAll();
        QTest::keyClicks(year->lineEdit(), QStringLiteral("1979"));
        if (action.endsWith(u"pause"))
            QTRY_VERIFY_WITH_TIMEOUT(!announcements.isEmpty(), 3000);
        else if (action.endsWith(u"Enter"))
            QTest::keyClick(year->lineEdit(), Qt::Key_Return);
        else if (action.endsWith(u"Tab"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else
            QTest::qWait(200);  // well within the pause: nothing yet
    } else if (action == u"Escape in Combo4") {
        auto *minute = f->editBox("Combo4");
        minute->setFocus();
        QTest::keyClick(minute, Qt::Key_Escape);
    } else if (action == u"tick") {
        f->clock.advance(1000);
        tick(*f);
    } else {
        QFAIL(qPrintable(QStringLiteral("no such action: ") + action));
    }
    QCOMPARE(announcements, spoken);
}

void TestAccessibility::aSettingIsAnnounced_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("automaticSync");
    QTest::addColumn<bool>("turnOff");  // the answer to the question
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QStringList>("spoken");
    QTest::newRow("a date") << "Command5" << false << false << "" << QStringList{"Date set to 12 March 2005"};
    // Its note says that automatic time is off now; the date is told after it.
    QTest::newRow("a date after turning automatic time off")
        << "Command5" << true << true << "" << QStringList{"Date set to 12 March 2005"};
    // The boxes say the rest; nothing was set, so nothing more is told.
    QTest::newRow("a date, cancelled") << "Command5" << true << false << "" << QStringList{};
    QTest::newRow("a date refused") << "Command5" << false << false << "Not authorised." << QStringList{};
    // The fields stopped the clock; it runs again after "Set the time", whatever came of it.
    QTest::newRow("a time") << "Command6" << false << false << ""
                            << QStringList{"Time set to 11:24:00, clock running again"};
    QTest::newRow("a time after turning automatic time off")
        << "Command6" << true << true << "" << QStringList{"Time set to 11:24:00, clock running again"};
    QTest::newRow("a time refused") << "Command6" << false << false << "Not authorised."
                                    << QStringList{"Clock running again"};
}

// What the system took is told once, after the page or the clock has moved to it.
void TestAccessibility::aSettingIsAnnounced()
{
    QFETCH(QString, button);
    QFETCH(bool, automaticSync);
    QFETCH(bool, turnOff);
    QFETCH(QString, refusal);
    QFETCH(QStringList, spoken);
    f->clock.automaticSync = automaticSync;
    f->clock.refusal = refusal;
    f->messages.answer = turnOff;
    if (button == u"Command5") {
        typeYear(*f, QStringLiteral("2005"));
        QTest::keyClick(f->editBox("Combo2")->lineEdit(), Qt::Key_Return);  // the typed page is told here
        markDay(*f, 12);
    } else {
        f->editBox("Combo3")->setFocus();  // the clock stops
        f->editBox("Combo3")->setText(QStringLiteral("11"));
        f->editBox("Combo4")->setText(QStringLiteral("24"));
        f->editBox("Combo5")->setText(QStringLiteral("0"));
        f->listBox("Combo6")->setText(QStringLiteral("AM"));
    }
    announcements.clear();
    f->click(qPrintable(button));
    QCOMPARE(announcements, spoken);
}

// At start a reader hears the window and its first control; the first tick, which
// writes the time text, tells the date and time as the window then shows them, once.
void TestAccessibility::theFirstTickTellsTheDateAndTime()
{
    announcements.clear();
    tick(*f);
    const QString shown =
        f->label("Label9")->text() + f->label("Label10")->text() + QStringLiteral(", ") + f->label("Label15")->text();
    QVERIFY(shown.contains(QStringLiteral("10:15:00")));
    QCOMPARE(announcements, QStringList{shown});
    f->clock.advance(1000);
    tick(*f);
    QCOMPARE(announcements, QStringList{shown});
}

QTEST_MAIN(TestAccessibility)

// A tick tells assistive technology of what it changed and of nothing else: within
// a second, nothing at all; the next second, the time text, the second field and the
// clock face; the next minute, the minute field too.
void TestAccessibility::aTickSaysOnlyWhatMoved_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<int>("later");  // ms from the first tick to the second
    QTest::addColumn<QStringList>("changed");
    const QStringList second{QStringLiteral("Label15"), QStringLiteral("Combo5"), QStringLiteral("Image1")};
    QTest::newRow("the same second") << at(2024, 3, 5, 10, 15, 30) << 470 << QStringList();
    QTest::newRow("the same second, afternoon") << at(2024, 3, 5, 14, 5, 9) << 470 << QStringList();
    QTest::newRow("the next second") << at(2024, 3, 5, 10, 15, 30) << 1000 << second;
    // The hour field is written 14 and then 2 on every tick: it shows no change.
    QTest::newRow("the next second, afternoon") << at(2024, 3, 5, 14, 5, 9) << 1000 << second;
    QTest::newRow("the next minute") << at(2024, 3, 5, 10, 15, 59) << 1000
                                     << second + QStringList{QStringLiteral("Combo4")};
}

void TestAccessibility::aTickSaysOnlyWhatMoved()
{
    QFETCH(QDateTime, start);
    QFETCH(int, later);
    QFETCH(QStringList, changed);
    f->clock.set(start);
    tick(*f);
    QCoreApplication::processEvents();
    qDeleteAll(events);
    events.clear();

    f->clock.advance(later);
    tick(*f);
    QCoreApplication::processEvents();
    QStringList told;
    for (QAccessibleEvent *e : std::as_const(events)) {
        QObject *control = e->object();  // a box's line edit speaks for its box
        while (control && control->objectName().isEmpty())
            control = control->parent();
        const QString name = control ? control->objectName() : QStringLiteral("(none)");
        if (!told.contains(name))
            told << name;
    }
    for (const QString &name : std::as_const(told))
        QVERIFY2(changed.contains(name), qPrintable(name + QStringLiteral(" raised an event; it did not change")));
    if (changed.isEmpty())
        QCOMPARE(events.size(), 0);
}

#include "tst_accessibility.moc"
