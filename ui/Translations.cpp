/*
 * Searches two folders in order for Qt's German catalogue and installs the first that loads.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>
#include <memory>

bool installGermanQtTranslations()
{
    const QStringList folders = {
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        QCoreApplication::applicationDirPath() + QLatin1String("/translations"),
    };
    // One translator serves both attempts; the unique_ptr frees it if neither succeeds, and gives
    // it up only once it is installed.
    auto translator = std::make_unique<QTranslator>();
    for (const QString &folder : folders) {
        if (translator->load(QStringLiteral("qtbase_de"), folder)
            && QCoreApplication::installTranslator(translator.get())) {
            // The application keeps it for as long as it runs.
            translator.release()->setParent(QCoreApplication::instance());
            return true;
        }
    }
    return false;
}
