#include "app/translations.h"

#include "system/ui_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace daywheel {

namespace {

// Qt lays its widgets out right to left where the translation says so: the text
// QGuiApplication asks its translators for. It stands here so that every translation
// of the program carries its language's direction, even where Qt's own translations
// are not installed.
//: "RTL" in a language written right to left, "LTR" in any other.
[[maybe_unused]] constexpr const char *kLayoutDirection = QT_TRANSLATE_NOOP("QGuiApplication", "QT_LAYOUT_DIRECTION");

QTranslator *install(QCoreApplication &app, const QLocale &locale, const QString &name, const QString &folder)
{
    auto *translator = new QTranslator(&app);
    if (translator->load(locale, name, QStringLiteral("_"), folder) && QCoreApplication::installTranslator(translator))
        return translator;
    delete translator;
    return nullptr;
}

}  // namespace

QList<QTranslator *> loadTranslations(QCoreApplication &app, const QStringList &languages)
{
    for (const QString &language : languages) {
        const QLocale locale(language);
        // The program's own words are English: a user who puts English first reads them.
        if (locale.language() == QLocale::English || locale.language() == QLocale::C)
            return {};
        QTranslator *own = install(app, locale, QStringLiteral("daywheel"), QStringLiteral(":/translations"));
        if (!own)
            continue;
        QList<QTranslator *> loaded{own};
        // Without Qt's translations its standard texts stay English, as they would in any Qt program.
        if (QTranslator *qt =
                install(app, locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            loaded << qt;
        setUiLocale(locale);
        return loaded;
    }
    return {};
}

}  // namespace daywheel
