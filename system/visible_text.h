// Text from outside the program (a command line's word, a service's error) as it
// may be shown: control characters and the characters that reorder text (bidi
// embeddings, overrides, isolates and marks) written out as escapes, so that they
// can neither drive a terminal ("\e[31m" paints it red) nor turn text round in a box.
#pragma once

#include <QString>

namespace daywheel {

// `text` with each such character as an escape: \e, \n, \t and the like for the
// C0 controls, \x7F, and \u followed by four hex digits for the others (\u202E).
QString visibleText(QStringView text);

}  // namespace daywheel
