// The command line. Daywheel takes no options of its own but --help and
// --version; Qt takes its own (-platform, -display, -reverse, ...) out of the
// arguments as the window's application starts, which needs a display.
#pragma once

#include <QStringList>
#include <optional>

namespace daywheel {

// Reads the arguments before the window's application starts, so that it needs no
// display. --help or --version prints its answer to stdout and gives 0, or 1 with
// one line on stderr when the answer cannot be written; an option or a word that
// neither Daywheel nor Qt takes prints an error and the usage to stderr and gives 2.
// Nothing when the window is to open.
std::optional<int> readCommandLine(int argc, char *argv[]);

// What Qt left of the arguments (QCoreApplication::arguments(), the program first):
// anything (an option of Qt's that its platform did not take, as -display on
// Wayland) is refused as above, with status 2.
std::optional<int> refuseLeftOver(const QStringList &arguments);

}  // namespace daywheel
