/*
 * Checks the command line on both sides of Qt's start: raw argv for two exact words, then Qt's
 * leftovers; an empty result lets main carry on.
 */
#include "app/command_line.h"

#include <cstdio>
#include <cstring>

namespace daywheel {

namespace {

constexpr char kUsage[] =
    "Usage: daywheel [--help | --version]\n"
    "Opens Daywheel's window: a month calendar and an analog clock that can set the\n"
    "system date and time. It takes no options of its own; Qt's own apply, such as\n"
    "-platform xcb or -platform wayland, -display DISPLAY and -reverse.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

}  // namespace

std::optional<int> answerHelpOrVersion(int argc, const char *const argv[])
{
    // Entry 0 is the program; the first match wins, so "--version --help" prints the version
    // alone.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            // Adjacent literals join at compile time, so DAYWHEEL_VERSION must be a quoted string.
            std::puts("daywheel " DAYWHEEL_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}

std::optional<int> refuseLeftOver(const QStringList &arguments)
{
    // A size of 1 is the program's name alone; past here arguments[1] exists.
    if (arguments.size() < 2)
        return std::nullopt;
    const QString &first = arguments[1];
    const char *what = first.startsWith(u'-') ? "unknown option" : "unexpected argument";
    std::fprintf(stderr, "daywheel: %s '%s'\n%s", what, qPrintable(first), kUsage);
    return 2;
}

}  // namespace daywheel
