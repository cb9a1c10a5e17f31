// adress: the register outside the window, from the command line.
#include "register/PlatformFile.h"
#include "tool/Tool.h"
#include "translations/ProgramTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

int main(int argc, char* argv[]) {
    IgnoreFileSizeSignal();
    QCoreApplication app(argc, argv);
    // Qt's own texts (the option parser's) in the user's language.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    // The tool's own texts and the register's, in the window's Swedish.
    InstallProgramTranslations();

    QFile out;
    QFile err;
    if (!out.open(stdout, QIODevice::WriteOnly) || !err.open(stderr, QIODevice::WriteOnly))
        return 1;
    // The register beside the installed program, as the window's.
    const QString defaultData =
        QCoreApplication::applicationDirPath() + QDir::separator() + QStringLiteral("Adress.dat");
    const int status = RunAdress(app.arguments().mid(1), out, err, defaultData);
    out.flush();
    err.flush();
    return status;
}
