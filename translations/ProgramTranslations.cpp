#include "translations/ProgramTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

bool Install(QTranslator* translator, bool loaded) {
    if (loaded)
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
    return loaded;
}

} // namespace

bool InstallProgramTranslations() {
    auto* own = new QTranslator(QCoreApplication::instance());
    return Install(own, own->load(QStringLiteral(":/i18n/adressregister_sv.qm")));
}

void InstallQtTranslations() {
    const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    const QString qtDir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // qtbase_sv where Qt ships one, else the older catalogue of all of Qt
    // that Debian ships for Swedish. Without either the Swedish below still
    // covers what the programs show.
    auto* qt = new QTranslator(QCoreApplication::instance());
    Install(qt, qt->load(swedish, QStringLiteral("qtbase"), QStringLiteral("_"), qtDir) ||
                    qt->load(swedish, QStringLiteral("qt"), QStringLiteral("_"), qtDir));
    // Translators installed later are asked first.
    auto* gaps = new QTranslator(QCoreApplication::instance());
    Install(gaps, gaps->load(QStringLiteral(":/i18n/qt_sv_extra.qm")));
}
