// adress: the register outside the window, from the command line.
#include "register/PlatformFile.h"
#include "tool/Tool.h"
#include "translations/ProgramTranslations.h"
#include "translations/Utf8Console.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char* argv[]) {
    IgnoreFileSizeSignal();
#ifdef _WIN32
    // Exports are files in their own right, their line ends included: the C
    // runtime's text mode would add a CR to every LF.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const Utf8Console console;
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
        QCoreApplication::applicationDirPath() + QStringLiteral("/Adress.dat");
    const int status = RunAdress(app.arguments().mid(1), out, err, defaultData);
    out.flush();
    err.flush();
    return status;
}
