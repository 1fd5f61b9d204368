#include "app/wayland_fixed_window.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <xdg-shell-client-protocol.h>

namespace daywheel {

void keepFixedWindowNormal(QWidget &window)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    QWindow *handle = window.windowHandle();
    if (!handle)
        return;
    // QWindow reports the state as it sends the request, before the compositor's answer.
    QObject::connect(handle, &QWindow::windowStateChanged, handle, [handle, &window](Qt::WindowState state) {
        const bool tooLarge = state == Qt::WindowMaximized || state == Qt::WindowFullScreen;
        if (!tooLarge || window.minimumSize() != window.maximumSize())
            return;
        // Qt's own record of the state; it sends nothing for it, as the window was never maximised.
        handle->setWindowStates(Qt::WindowNoState);
        QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
        auto *toplevel = static_cast<xdg_toplevel *>(native->nativeResourceForWindow("xdg_toplevel", handle));
        if (!toplevel)
            return;
        if (state == Qt::WindowMaximized)
            xdg_toplevel_unset_maximized(toplevel);
        else
            xdg_toplevel_unset_fullscreen(toplevel);
    });
}

}  // namespace daywheel
