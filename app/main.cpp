// Daywheel: a month calendar and an analog clock that can set the computer's clock.
#include "system/host_clock.h"
#include "system/message_box.h"
#include "window/form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Daywheel"));
    // The layout is fixed in pixels; Fusion draws it the same under every desktop theme.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setDesktopFileName(QStringLiteral("daywheel"));

    daywheel::HostClock clock;
    daywheel::HostMessageBox messages;
    daywheel::Form1 window(clock, messages);
    window.show();
    return app.exec();
}
