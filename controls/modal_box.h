// A message box that stands centred over its owner's window, modal and in front, on
// every desktop. On X11 it is a dialog of its own, placed with the window manager's
// frame counted (window managers put a dialog's own position at its client area, a
// title bar's height off the centre Qt aims at). On Wayland a program cannot place a
// second window, so it shows as a sheet inside the owner's window: the same box, which
// takes every click and key meant for the window until it closes.
#pragma once

#include <QMessageBox>

namespace daywheel {

class ModalBox : public QMessageBox {
    Q_OBJECT
public:
    enum class Shown { OwnWindow, Sheet };

    // Shown as the platform needs: a sheet on Wayland, a window of its own elsewhere.
    static Shown platformDefault();

    ModalBox(Icon icon, const QString &title, const QString &text, StandardButtons buttons, QWidget *owner,
             Shown shown = platformDefault());

    // Returns when the user has closed the box, with what QMessageBox::exec gives.
    int exec() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void placeOverOwner();

    QWidget *m_owner;
    Shown m_shown;
};

}  // namespace daywheel
