#include "app/window/swedish.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace {

void installCatalogue(QCoreApplication &app, const QString &name, const QString &folder)
{
    auto translator = std::make_unique<QTranslator>(&app);
    if (translator->load(name, folder))
        QCoreApplication::installTranslator(translator.release());
}

} // namespace

void installSwedish(QCoreApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    installCatalogue(app, QStringLiteral("qtbase_sv"), qtFolder);
    installCatalogue(app, QStringLiteral("qt_sv"), qtFolder);
    // Installed last, so Qt asks it first: where both know a text, ours is the one checked.
    installCatalogue(app, QStringLiteral("kurvlek_sv"), QStringLiteral(":/i18n"));
}
