// The modal message box: a prompt, one OK button, titled with the program's
// name; and the one question the program asks, with two buttons.
#pragma once

#include <QString>

class QWidget;

namespace daywheel {

class MessageBox {
public:
    virtual ~MessageBox() = default;
    // Returns when the user has closed the box.
    virtual void show(QWidget *owner, const QString &prompt) = 0;
    // True when the user chose `accept`; `reject` is also what Enter, Escape and the close box choose.
    virtual bool ask(QWidget *owner, const QString &prompt, const QString &accept, const QString &reject) = 0;
};

class HostMessageBox final : public MessageBox {
public:
    void show(QWidget *owner, const QString &prompt) override;
    bool ask(QWidget *owner, const QString &prompt, const QString &accept, const QString &reject) override;
};

}  // namespace daywheel
