// The modal message box: a prompt, one OK button, titled with the program's
// name; and the one question the program asks, with two buttons.
#pragma once

#include <QString>
#include <utility>

class QWidget;

namespace daywheel {

// The question's two answers, each a type of its own, so that a call cannot
// swap them: the answer that goes ahead and changes something, and the one
// that leaves everything as it is.
struct GoAhead {
    explicit GoAhead(QString text) : text(std::move(text)) {}
    QString text;
};

struct LeaveAsIs {
    explicit LeaveAsIs(QString text) : text(std::move(text)) {}
    QString text;
};

class MessageBox {
public:
    virtual ~MessageBox() = default;
    // Returns when the user has closed the box.
    virtual void show(QWidget *owner, const QString &prompt) = 0;
    // True when the user chose `goAhead`; `leaveAsIs` is also what Enter, Escape and the close box choose.
    virtual bool ask(QWidget *owner, const QString &prompt, const GoAhead &goAhead, const LeaveAsIs &leaveAsIs) = 0;
};

// Closes every box that is open, as its close box would: a question so answered
// leaves everything as it is.
void closeOpenBoxes();

class HostMessageBox final : public MessageBox {
public:
    void show(QWidget *owner, const QString &prompt) override;
    bool ask(QWidget *owner, const QString &prompt, const GoAhead &goAhead, const LeaveAsIs &leaveAsIs) override;
};

}  // namespace daywheel
