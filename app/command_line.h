// The command line. Daywheel takes no options of its own but --help and
// --version; Qt takes its own (-platform, -display, -reverse, ...) out of the
// arguments as the application starts, and anything left is an error.
#pragma once

#include <QStringList>
#include <optional>

namespace daywheel {

// --help or --version anywhere: prints the answer to stdout and gives status 0.
// Read before Qt starts, so they need no display. Nothing otherwise.
std::optional<int> answerHelpOrVersion(int argc, const char *const argv[]);

// What Qt left of the arguments (QCoreApplication::arguments(), the program first):
// anything prints an error and the usage to stderr and gives status 2.
std::optional<int> refuseLeftOver(const QStringList &arguments);

}  // namespace daywheel
