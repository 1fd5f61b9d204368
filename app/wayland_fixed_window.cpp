#include "app/wayland_fixed_window.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <xdg-shell-client-protocol.h>

#include <dlfcn.h>

namespace daywheel {

namespace {

// The two calls of libwayland-client that a request on the xdg_toplevel needs, found in
// the copy Qt's Wayland plugin has loaded. The program does not link the library, which
// on X11 would be loaded, mapped and relocated for nothing (with libffi, about 100 KiB
// of resident memory).
struct WaylandCalls {
    decltype(&wl_proxy_marshal_flags) marshalFlags = nullptr;
    decltype(&wl_proxy_get_version) version = nullptr;
};

const WaylandCalls *waylandCalls()
{
    static const WaylandCalls calls = [] {
        WaylandCalls found;
        // Kept open: the plugin holds the library for as long as the program runs.
        if (void *library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD)) {
            found.marshalFlags = reinterpret_cast<decltype(found.marshalFlags)>(dlsym(library, "wl_proxy_marshal_flags"));
            found.version = reinterpret_cast<decltype(found.version)>(dlsym(library, "wl_proxy_get_version"));
        }
        if (!found.marshalFlags || !found.version)
            qWarning("daywheel: libwayland-client is not loaded; the compositor may maximise the window");
        return found;
    }();
    return calls.marshalFlags && calls.version ? &calls : nullptr;
}

// A request with no arguments on the window's xdg_toplevel, as the protocol's
// generated xdg_toplevel_unset_maximized() and _unset_fullscreen() send it.
void sendToToplevel(xdg_toplevel *toplevel, uint32_t opcode)
{
    const WaylandCalls *calls = waylandCalls();
    if (!calls)
        return;
    auto *proxy = reinterpret_cast<wl_proxy *>(toplevel);
    calls->marshalFlags(proxy, opcode, nullptr, calls->version(proxy), 0);
}

}  // namespace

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
        sendToToplevel(toplevel, state == Qt::WindowMaximized ? XDG_TOPLEVEL_UNSET_MAXIMIZED
                                                              : XDG_TOPLEVEL_UNSET_FULLSCREEN);
    });
}

}  // namespace daywheel
