// The window's and the command line's words in the user's language: the first of
// the desktop's UI languages that the program has a translation for, with Qt's own
// texts (edit menus, the message box's keys) in it where Qt's translations are installed.
#pragma once

#include <QList>
#include <QLocale>
#include <QStringList>

class QCoreApplication;
class QTranslator;

namespace daywheel {

// Installs the translators for the first of `languages` that has a translation on
// `app`, which owns them, makes that language the window's (system/ui_language.h) and
// gives the translators back. An English language first, or none translated, leaves
// every text as written.
QList<QTranslator *> loadTranslations(QCoreApplication &app,
                                      const QStringList &languages = QLocale::system().uiLanguages());

}  // namespace daywheel
