// Results of the user's actions that no focus change or text of a control
// carries ("April 2024", "12 March 2024 marked") told to a screen reader, in
// the words the window shows them in. Qt 6.4 has no announcement event: a
// hidden notification of the window's own is shown with the text, which Orca
// speaks as "notification" and the text, and keeps in its list of
// notifications. Qt 6.8 and later send their own announcement event instead;
// nothing else knows how it is done.
#pragma once

#include <QString>

class QWidget;

namespace daywheel {

// Tells a screen reader `text`, once, for the window that `from` lies in; nothing when none listens.
void announce(QWidget *from, const QString &text);

}  // namespace daywheel
