/*
 * Shows a prompt in an application-modal box; exec() runs a nested event loop until it closes.
 */
#include "system/message_box.h"

#include <QMessageBox>

namespace daywheel {

void HostMessageBox::show(QWidget *owner, const QString &prompt)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Daywheel"), prompt, QMessageBox::Ok, owner);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace daywheel
