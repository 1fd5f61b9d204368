// Combo boxes that follow the window's event rule: a write by code raises the
// box's handling at once, nested inside the write, exactly as the user's action does.
#pragma once

#include "controls/got_focus.h"

#include <QComboBox>
#include <functional>

namespace daywheel {

// An editable box with a drop-down list. Change: every change of its text,
// typed or written through setText. Click: a pick from the list (mouse,
// arrow keys, wheel), which moves the text without raising Change.
//
// The box's text is its own: while Change is being handled, text() is the text
// last written, and the line edit shows the settled text once the outermost
// write returns. A write that a check puts back at once (the tick's 13 that the
// hour check turns back into 1) so never reaches the screen.
class EditBox : public QComboBox {
    Q_OBJECT
public:
    explicit EditBox(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);  // raises Change before it returns

    // The text a step of the arrow keys or the wheel leads to from a text that is
    // no entry of the list; the entry with that text is picked, or nothing is.
    void setStepText(std::function<QString(const QString &text, int step)> stepText)
    {
        m_stepText = std::move(stepText);
    }

    void showPopup() override;
    void hidePopup() override;

signals:
    void changed();
    void clicked();
    void gotFocus();
    void escaped();  // Escape pressed in the box while its list is closed

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void raiseChange(const QString &text, bool byCode);
    bool stepFromText(int step);
    void onActivated();
    void startListAtText();

    QString m_text;          // the text while Change is handled
    int m_changes = 0;       // how deeply Change handling is nested now
    bool m_written = false;  // code wrote the text during the handling now running
    bool m_picking = false;  // an activation now comes from the list, not from Enter or leaving the box
    std::function<QString(const QString &, int)> m_stepText;
    GotFocusWatch m_focus;
};

// Where the style writes a box's text, in the box's own pixels: its edit field.
QRect editField(const QComboBox *box);

// A list-only box. setText chooses the entry with that text and raises Click;
// so does setEntry, by the entry's row (no search of the list), and so does the
// user's choice.
class ListBox : public QComboBox {
    Q_OBJECT
public:
    explicit ListBox(QWidget *parent = nullptr);

    QString text() const { return currentText(); }
    void setText(const QString &text);  // raises Click before it returns
    void setEntry(int row);             // the same, for the entry in `row`

signals:
    void clicked();
    void gotFocus();
    void escaped();  // Escape pressed in the box while its list is closed

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    GotFocusWatch m_focus;
};

}  // namespace daywheel
