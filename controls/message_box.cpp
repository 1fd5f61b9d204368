#include "controls/message_box.h"

#include "controls/modal_box.h"

#include <QApplication>
#include <QPushButton>

namespace daywheel {

namespace {

const QString kTitle = QStringLiteral("Daywheel");

}  // namespace

void closeOpenBoxes()
{
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *box = qobject_cast<ModalBox *>(widget); box && box->isVisible())
            box->reject();
}

void HostMessageBox::show(QWidget *owner, const QString &prompt)
{
    ModalBox box(QMessageBox::NoIcon, kTitle, prompt, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);  // a service's message is text, whatever tags it holds
    box.exec();
}

bool HostMessageBox::ask(QWidget *owner, const QString &prompt, const GoAhead &goAhead, const LeaveAsIs &leaveAsIs)
{
    ModalBox box(QMessageBox::Question, kTitle, prompt, QMessageBox::NoButton, owner);
    box.setTextFormat(Qt::PlainText);
    QPushButton *yes = box.addButton(goAhead.text, QMessageBox::AcceptRole);
    QPushButton *no = box.addButton(leaveAsIs.text, QMessageBox::RejectRole);
    // Enter alone must not change the system's settings: leaving them as they are is the default.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

}  // namespace daywheel
