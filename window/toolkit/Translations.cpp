#include "window/toolkit/Translations.h"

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

bool InstallSwedishTranslations() {
    const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    const QString qtDir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Qt's own texts: qtbase_sv where Qt ships one, else the older catalogue
    // of all of Qt that Debian ships for Swedish. Without either the Swedish
    // below still covers what the window shows.
    auto* qt = new QTranslator(qApp);
    Install(qt, qt->load(swedish, QStringLiteral("qtbase"), QStringLiteral("_"), qtDir) ||
                    qt->load(swedish, QStringLiteral("qt"), QStringLiteral("_"), qtDir));
    // Translators installed later are asked first: what the system's
    // catalogue lacks (the standard buttons, parts of the file dialog, the
    // comments box's context menu), then the program's own messages.
    auto* gaps = new QTranslator(qApp);
    Install(gaps, gaps->load(QStringLiteral(":/i18n/qt_sv_extra.qm")));
    return InstallProgramTranslations();
}
