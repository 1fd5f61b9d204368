// Daywheel: a month calendar and an analog clock that can set the computer's clock.
#include "app/command_line.h"
#include "app/end_signals.h"
#include "app/platform_start.h"
#include "app/translations.h"
#include "app/wayland_fixed_window.h"
#include "app/window_icon.h"
#include "controls/message_box.h"
#include "setting/host_clock.h"
#include "window/form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (const auto status = daywheel::readCommandLine(argc, argv))
        return *status;
    daywheel::watchPlatformStart();
    QApplication app(argc, argv);  // takes Qt's own options out of argv
    daywheel::platformStarted();
    daywheel::loadTranslations(app);
    if (const auto status = daywheel::refuseLeftOver(QCoreApplication::arguments()))
        return *status;
    QApplication::setApplicationName(QStringLiteral("Daywheel"));
    QApplication::setApplicationVersion(QStringLiteral(DAYWHEEL_VERSION));
    // The layout is fixed in pixels; Fusion draws it the same under every desktop theme.
    QApplication::setStyle(QStringLiteral("Fusion"));
    // The desktop file's name: Wayland's app id, by which the desktop finds the entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral("daywheel"));
    // X11 window managers take the title bar's and the task switcher's icon from the window (_NET_WM_ICON).
    QApplication::setWindowIcon(daywheel::windowIcon());

    daywheel::HostClock clock;
    daywheel::HostMessageBox messages;
    daywheel::Form1 window(clock, messages);
    daywheel::endOnSignalsOnceSettled(window.clockSetting().guard());
    window.show();
    daywheel::keepFixedWindowNormal(window);
    return app.exec();
}
