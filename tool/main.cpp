// adress: the register outside the window, from the command line.
#include "register/PlatformFile.h"
#include "tool/Tool.h"
#include "tool/ToolLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char* argv[]) {
    IgnoreFileSizeSignal();
    QCoreApplication app(argc, argv);
    SetUpToolLanguage();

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
