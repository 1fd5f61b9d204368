// The keyboard's way into the day grid: the text box that lies under the grid's
// frames (Text1) takes the focus, its visible edge shows it, and while it has
// the focus the arrow keys move a focus ring over the days and Space presses
// the ringed day, as a click does. It shows no text and takes none.
//
// To assistive technology it is the grid itself: a table of the 42 day cells
// under the seven weekday headings, named for the page it shows.
#pragma once

#include "controls/got_focus.h"

#include <QLineEdit>
#include <array>
#include <functional>
#include <span>
#include <vector>

namespace daywheel {

class DayCell;

class GridKeys : public QLineEdit {
    Q_OBJECT
public:
    explicit GridKeys(QWidget *parent = nullptr);

    static constexpr int kColumns = 7;

    // The grid it stands for: the cells, row by row, and the weekday headings, Sunday first.
    void setGrid(std::span<DayCell *const> cells, const std::array<QWidget *, kColumns> &headings);
    const std::vector<DayCell *> &cells() const { return m_cells; }
    // The page's days moved to other cells: a reader's copy of the list is out of date.
    void daysChanged();
    QWidget *heading(int column) const { return m_headings[size_t(column)]; }

    // What the grid is called to assistive technology: the page ("March 2024").
    void setNamer(std::function<QString()> name) { m_name = std::move(name); }
    QString spokenName() const { return m_name ? m_name() : accessibleName(); }

    // The ringed cell, or nullptr.
    DayCell *ringedCell() const;
    // Whether the grid is drawn from the right: Sunday's heading right of Saturday's.
    bool runsRightToLeft() const;

signals:
    void entered();         // the focus came in: show the ring
    void left();            // the focus went out: hide it
    void moved(int cells);  // an arrow: -1, +1 (a day), -7, +7 (a week)
    void pressed();         // Space: press the ringed day

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    void tellRingedCell();

    std::vector<DayCell *> m_cells;
    std::array<QWidget *, kColumns> m_headings{};
    std::function<QString()> m_name;
    GotFocusWatch m_focus;
};

}  // namespace daywheel
