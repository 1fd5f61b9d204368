#include "app/platform_start.h"

#include "system/visible_text.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace daywheel {

namespace {

struct Held {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QList<Held> held;
QtMessageHandler passedOver = nullptr;

// The first thing the platform said (qt.qpa.xcb), or else its plugin loader (qt.qpa.plugin).
const Held *platformSaid(bool loader)
{
    for (const Held &h : held)
        if (h.category.startsWith("qt.qpa.") && (h.category == "qt.qpa.plugin") == loader)
            return &h;
    return nullptr;
}

// Qt's words for why the platform did not start, in one line: the platform's own
// ("could not connect to display :1") before the plugin loader's and the fatal text.
QString reason(const QString &fatal)
{
    const Held *platform = platformSaid(false);
    const Held *said = platform ? platform : platformSaid(true);
    QString why = visibleText((said ? said->text : fatal.section(u'\n', 0, 0)).trimmed());
    // Where the platform itself found no display to talk to; not where no such platform is there.
    if (platform && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        why += QStringLiteral(" (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    return why;
}

void hold(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "daywheel: cannot open the window: %s\n", qPrintable(reason(text)));
        std::fflush(stderr);
        std::_Exit(1);  // Qt is half started: run no destructor
    }
    held.append({type, QByteArray(context.category ? context.category : "default"), text});
}

}  // namespace

void watchPlatformStart()
{
    passedOver = qInstallMessageHandler(hold);
}

void platformStarted()
{
    qInstallMessageHandler(passedOver);
    for (const Held &h : std::exchange(held, {})) {
        const QMessageLogger logger(nullptr, 0, nullptr, h.category.constData());
        switch (h.type) {
        case QtDebugMsg:
            logger.debug("%s", qPrintable(h.text));
            break;
        case QtInfoMsg:
            logger.info("%s", qPrintable(h.text));
            break;
        case QtWarningMsg:
            logger.warning("%s", qPrintable(h.text));
            break;
        case QtCriticalMsg:
            logger.critical("%s", qPrintable(h.text));
            break;
        case QtFatalMsg:
            break;
        }
    }
}

}  // namespace daywheel
