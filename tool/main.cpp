// adress: the register outside the window, from the command line.
#include "register/PlatformFile.h"
#include "register/RegisterHome.h"
#include "tool/Tool.h"
#include "tool/ToolLanguage.h"
#include "translations/Utf8Console.h"

#include <QCoreApplication>
#include <QFile>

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
    SetUpToolLanguage();

    QFile out;
    QFile err;
    if (!out.open(stdout, QIODevice::WriteOnly) || !err.open(stderr, QIODevice::WriteOnly))
        return 1;
    // The window's register: beside the program, or in the user's data
    // folder for a system installation, made there at the first start.
    const RegisterPlace place = BuiltRegisterPlace();
    const QString home = RegisterHome(place, QCoreApplication::applicationDirPath());
    if (place == RegisterPlace::UserData)
        MakeRegisterHome(home);
    const QString defaultData = home + QStringLiteral("/Adress.dat");
    const int status = RunAdress(app.arguments().mid(1), out, err, defaultData);
    out.flush();
    err.flush();
    return status;
}
