#include "translations/ProgramTranslations.h"

#include <QCoreApplication>
#include <QTranslator>

bool InstallProgramTranslations() {
    auto* own = new QTranslator(QCoreApplication::instance());
    if (!own->load(QStringLiteral(":/i18n/adressregister_sv.qm"))) {
        delete own;
        return false;
    }
    QCoreApplication::installTranslator(own);
    return true;
}
