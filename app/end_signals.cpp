#include "app/end_signals.h"

#include "setting/setting_in_progress.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace daywheel {

namespace {

// The handler only writes the signal's number; the event loop reads it.
int g_signalPipe[2] = {-1, -1};

void onSignal(int signal)
{
    const int interrupted = errno;  // the code the signal interrupted may be about to read it
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[0], &number, 1);
    errno = interrupted;
}

}  // namespace

void endOnSignalsOnceSettled(SettingInProgress &setting)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return;  // the signals then end the program as they always do
    auto *notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, [&setting] {
        unsigned char number = 0;
        if (::read(g_signalPipe[1], &number, 1) == 1)
            setting.endOnceSettled(number);
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

}  // namespace daywheel
