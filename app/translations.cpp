#include "app/translations.h"

#include "system/ui_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace daywheel {

namespace {

bool install(QCoreApplication &app, const QLocale &locale, const QString &name, const QString &folder)
{
    auto *translator = new QTranslator(&app);
    if (translator->load(locale, name, QStringLiteral("_"), folder) && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

}  // namespace

void loadTranslations(QCoreApplication &app)
{
    for (const QString &language : QLocale::system().uiLanguages()) {
        const QLocale locale(language);
        // The program's own words are English: a user who puts English first reads them.
        if (locale.language() == QLocale::English || locale.language() == QLocale::C)
            return;
        if (!install(app, locale, QStringLiteral("daywheel"), QStringLiteral(":/translations")))
            continue;
        // Without Qt's translations its standard texts stay English, as they would in any Qt program.
        install(app, locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        setUiLocale(locale);
        return;
    }
}

}  // namespace daywheel
