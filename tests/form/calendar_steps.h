// What a user does to the calendar half, for the form tests: typing a year,
// picking one from the list, finding a day's cell; and the page a month should show.
#pragma once

#include "form_fixture.h"

#include <QAbstractItemView>
#include <QSignalSpy>
#include <chrono>

namespace daywheel::test {

// Types `year` over the year box's text as a user who knows the year check would:
// the digits first, then each other character in its place, so that every text
// on the way reads as a number and is accepted ("1e3": 1, 13, 1e3).
inline void typeYear(const FormFixture &f, const QString &year)
{
    QLineEdit *edit = f.editBox("Combo2")->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QString digits;
    for (QChar c : year)
        if (c.isDigit())
            digits += c;
    QTest::keyClicks(edit, digits);
    for (qsizetype i = 0; i < year.size(); ++i) {
        if (year[i].isDigit())
            continue;
        QTest::keyClick(edit, Qt::Key_Home);
        for (qsizetype k = 0; k < i; ++k)
            QTest::keyClick(edit, Qt::Key_Right);
        QTest::keyClicks(edit, QString(year[i]));
    }
}

// Opens the year box's list and clicks the entry `year`.
inline void pickYear(const FormFixture &f, const QString &year)
{
    EditBox *box = f.editBox("Combo2");
    QSignalSpy clicks(box, &EditBox::clicked);
    box->showPopup();
    QAbstractItemView *view = box->view();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex entry = box->model()->index(box->findText(year), 0);
    view->scrollTo(entry);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(entry).center());
    QTRY_VERIFY(!view->isVisible());
    QTRY_COMPARE(clicks.count(), 1);  // the list hides first; the pick's Click follows
}

// The index of the cell whose caption is `caption`, or -1.
inline int cellOf(const FormFixture &f, const QString &caption)
{
    return int(f.captions().indexOf(caption));
}

inline void markDay(const FormFixture &f, int day)
{
    const int index = cellOf(f, QString::number(day));
    QVERIFY2(index >= 0, qPrintable(QStringLiteral("no cell shows day %1").arg(day)));
    f.clickCell(index);
}

// The month box chosen from the keyboard, as a user steps through it.
inline void chooseMonth(const FormFixture &f, int monthIndex)
{
    ListBox *months = f.listBox("Combo1");
    while (months->currentIndex() < monthIndex)
        QTest::keyClick(months, Qt::Key_Down);
    while (months->currentIndex() > monthIndex)
        QTest::keyClick(months, Qt::Key_Up);
}

// The captions of a month of the proleptic Gregorian calendar (year 0 and below included).
inline QStringList monthPage(int year, int monthIndex)
{
    using namespace std::chrono;
    const auto m = month{unsigned(monthIndex + 1)};
    const year_month_day first{std::chrono::year{year}, m, day{1}};
    const year_month_day_last last{std::chrono::year{year}, month_day_last{m}};
    return pageCaptions(int(weekday{sys_days{first}}.c_encoding()), int(unsigned(last.day())));
}

}  // namespace daywheel::test
