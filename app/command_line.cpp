#include "app/command_line.h"

#include "app/translations.h"
#include "system/visible_text.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace daywheel {

namespace {

// Written in the user's language (usage()): the program's own words are its source text.
constexpr char kUsage[] =
    QT_TRANSLATE_NOOP("CommandLine", "Usage: daywheel [--help | --version]\n"
                                     "Opens Daywheel's window: a month calendar and an analog clock that can set the\n"
                                     "system date and time. It takes no options of its own; Qt's own apply, such as\n"
                                     "-platform xcb or -platform wayland, -display DISPLAY and -reverse.\n"
                                     "\n"
                                     "  --help     show this help and exit\n"
                                     "  --version  show the version and exit\n");

QByteArray usage()
{
    return QCoreApplication::translate("CommandLine", kUsage).toLocal8Bit();
}

// Qt's own options, as QGuiApplication, QApplication and the X11 platform take them
// out of the arguments; read here only to be let through to Qt, with their values.
// A display is needed before Qt reads them, and an unknown option is to be told
// as such without one.
struct QtOption {
    const char *name;
    bool takesValue;
};
// clang-format off
constexpr QtOption kQtOptions[] = {
    {"platform", true}, {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowtitle", true}, {"qwindowicon", true}, {"session", true},
    {"style", true}, {"stylesheet", true}, {"reverse", false}, {"testability", false}, {"widgetcount", false},
    // The X11 platform's, and the short forms QGuiApplication takes there.
    {"display", true}, {"name", true}, {"visual", true}, {"geometry", true}, {"title", true}, {"icon", true},
    {"nograb", false}, {"dograb", false},
};
// clang-format on

// Writes `text` to stdout: 0, or 1 with one line on stderr where it cannot be written
// (a full disk, a closed pipe), as coreutils answer.
int answer(const char *text)
{
    if (std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0) {
        const int why = errno;
        const QString error = QCoreApplication::translate("CommandLine", "daywheel: write error: %1")
                                  .arg(QString::fromLocal8Bit(std::strerror(why)));
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

int refuse(const QString &error)
{
    std::fprintf(stderr, "daywheel: %s\n%s", qPrintable(visibleText(error)), usage().constData());
    return 2;
}

// The argument as given for an option the parser names without its dashes.
QString asGiven(const QStringList &arguments, const QString &name)
{
    for (const QString &argument : arguments.sliced(1)) {
        QStringView bare(argument);
        while (bare.startsWith(u'-'))
            bare = bare.sliced(1);
        if (bare.left(bare.indexOf(u'=')) == name)
            return argument;
    }
    return name;
}

QString unexpected(const QString &argument)
{
    return argument.startsWith(u'-')
               ? QCoreApplication::translate("CommandLine", "unknown option '%1'").arg(argument)
               : QCoreApplication::translate("CommandLine", "unexpected argument '%1'").arg(argument);
}

}  // namespace

std::optional<int> readCommandLine(int argc, char *argv[])
{
    // An application of the core alone, on a copy: argc and argv reach the window's
    // application as they came.
    int count = argc;
    std::vector<char *> copy(argv, argv + argc + 1);
    QCoreApplication core(count, copy.data());
    loadTranslations(core);
    const QStringList arguments = QCoreApplication::arguments();

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringLiteral("help"));
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOptions({help, version});
    for (const QtOption &qt : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name));
        if (qt.takesValue)
            option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    if (!parser.parse(arguments)) {
        if (!parser.unknownOptionNames().isEmpty())
            return refuse(unexpected(asGiven(arguments, parser.unknownOptionNames().constFirst())));
        QString error = parser.errorText();  // a value missing, or one given to --help
        error[0] = error[0].toLower();
        return refuse(error.chopped(error.endsWith(u'.') ? 1 : 0));
    }
    if (parser.isSet(help))
        return answer(usage().constData());
    if (parser.isSet(version))
        return answer("daywheel " DAYWHEEL_VERSION "\n");
    if (!parser.positionalArguments().isEmpty())
        return refuse(unexpected(parser.positionalArguments().constFirst()));
    return std::nullopt;
}

std::optional<int> refuseLeftOver(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return std::nullopt;
    return refuse(unexpected(arguments[1]));
}

}  // namespace daywheel
