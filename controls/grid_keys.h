// The keyboard's way into the day grid: the text box that lies under the grid's
// frames (Text1) takes the focus, its visible edge shows it, and while it has
// the focus the arrow keys move a focus ring over the days and Space presses
// the ringed day, as a click does. It shows no text and takes none.
#pragma once

#include <QLineEdit>

namespace daywheel {

class GridKeys : public QLineEdit {
    Q_OBJECT
public:
    explicit GridKeys(QWidget *parent = nullptr);

signals:
    void entered();          // the focus came in: show the ring
    void left();             // the focus went out: hide it
    void moved(int cells);   // an arrow: -1, +1 (a day), -7, +7 (a week)
    void pressed();          // Space: press the ringed day

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
};

}  // namespace daywheel
