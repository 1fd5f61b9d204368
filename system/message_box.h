// The modal message box: a prompt, one OK button, titled with the program's name.
#pragma once

#include <QString>

class QWidget;

namespace daywheel {

class MessageBox {
public:
    virtual ~MessageBox() = default;
    // Returns when the user has closed the box.
    virtual void show(QWidget *owner, const QString &prompt) = 0;
};

class HostMessageBox final : public MessageBox {
public:
    void show(QWidget *owner, const QString &prompt) override;
};

}  // namespace daywheel
