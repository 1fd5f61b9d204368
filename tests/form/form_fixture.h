// A Form1 on the offscreen platform with a fake clock and a recording message box.
#pragma once

#include "calendar/cell_colours.h"
#include "controls/day_cell.h"
#include "controls/event_boxes.h"
#include "doubles/fake_clock.h"
#include "doubles/recording_message_box.h"
#include "window/form1.h"
#include "window/layout.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <memory>

namespace daywheel::test {

struct FormFixture {
    explicit FormFixture(const QDateTime &start) : clock(start)
    {
        form = std::make_unique<Form1>(clock, messages);
        form->show();
        QVERIFY2(QTest::qWaitForWindowExposed(form.get()), "the window never showed");
    }

    template <typename T = QWidget> T *find(const QString &name) const
    {
        T *w = form->findChild<T *>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }

    DayCell *cell(int i) const { return find<DayCell>(QStringLiteral("Label8_%1").arg(i)); }
    QLabel *label(const char *name) const { return find<QLabel>(QString::fromLatin1(name)); }
    EditBox *editBox(const char *name) const { return find<EditBox>(QString::fromLatin1(name)); }
    ListBox *listBox(const char *name) const { return find<ListBox>(QString::fromLatin1(name)); }
    QPushButton *button(const char *name) const { return find<QPushButton>(QString::fromLatin1(name)); }

    QStringList captions() const
    {
        QStringList texts;
        for (int i = 0; i < kDayCells; ++i)
            texts << cell(i)->text();
        return texts;
    }

    QList<int> cellsWithBackground(const QColor &colour) const
    {
        QList<int> found;
        for (int i = 0; i < kDayCells; ++i)
            if (cell(i)->background() == colour)
                found << i;
        return found;
    }

    // The user's click on a button, as the mouse gives it.
    void click(const char *name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
    void clickCell(int i) const { QTest::mouseClick(cell(i), Qt::LeftButton); }

    FakeClock clock;
    RecordingMessageBox messages;
    std::unique_ptr<Form1> form;
};

// The captions of a month page: days 1..days from cell `first`, " " elsewhere.
inline QStringList pageCaptions(int first, int days)
{
    QStringList texts(kDayCells, QStringLiteral(" "));
    for (int d = 1; d <= days; ++d)
        texts[first + d - 1] = QString::number(d);
    return texts;
}

// Geometry as the layout table gives it, in window twips.
inline QPointF pivot()
{
    return QPointF(layout::row(layout::Id::Line1).from);
}

// How long a hand is as laid out: from the pivot to its end at 12 o'clock.
inline double handLength(layout::Id hand)
{
    const layout::Control &line = layout::row(hand);
    return std::hypot(line.to.x() - line.from.x(), line.to.y() - line.from.y());
}

// The today line's date and the clock's time as the C locale writes them, in which
// the form tests run (LANG=C.UTF-8); tst_window_locales writes out other locales'.
inline QString cDate(QDate date)
{
    return date.toString(u"d MMM yyyy");
}

inline QString cTime(QTime time)
{
    return time.toString(u"HH:mm:ss");
}

inline QDateTime at(int y, int m, int d, int h = 10, int min = 15, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

}  // namespace daywheel::test
