// The window's and the command line's words in the user's language: the first of
// the desktop's UI languages that the program has a translation for, with Qt's own
// texts (edit menus, the message box's keys) in it where Qt's translations are installed.
#pragma once

class QCoreApplication;

namespace daywheel {

// Installs the translators on `app`, which owns them, and makes their language the
// window's (system/ui_language.h). An English language first, or none translated,
// leaves every text as written.
void loadTranslations(QCoreApplication &app);

}  // namespace daywheel
