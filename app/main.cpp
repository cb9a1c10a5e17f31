#include "app/WindowArguments.h"
#include "register/PlatformFile.h"
#include "register/RegisterHome.h"
#include "translations/TypedOption.h"
#include "translations/Utf8Console.h"
#include "window/frmAdr.h"
#include "window/toolkit/QtServices.h"
#include "window/toolkit/Translations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

// What is wrong with a command line that asks for neither help, the version
// nor one file to import, naming the argument as it was typed.
QString WrongArguments(const QCommandLineParser& parser, const QStringList& arguments) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return QCoreApplication::translate("main", "adressregister: unknown option \"%1\".")
            .arg(TypedOption(arguments, unknown.first()));
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        return QStringLiteral("adressregister: ") + parser.errorText();
    // The first file is the one to import; anything after it is one too many.
    if (files.size() > 1)
        return QCoreApplication::translate("main", "adressregister: unknown argument \"%1\"; the "
                                                   "program takes one vCard or CSV file.")
            .arg(files.at(1));
    if (frmAdr::ImportFormatOf(files.first()))
        return QCoreApplication::translate("main",
                                           "adressregister: --help and --version take no file.");
    return QCoreApplication::translate("main",
                                       "adressregister: %1 is neither a vCard nor a CSV file.")
        .arg(QDir::toNativeSeparators(files.first()));
}

// The program takes --help and --version, answered without a window (and so
// without a display) and without touching any register, and a vCard or CSV
// file to import (as the desktop's "Open with" passes it), which is left in
// *importFile for the window. Returns the exit status, unused when a file
// was given.
int AnswerArguments(int argc, char* argv[], QString* importFile) {
    UseParentConsole();
    const Utf8Console console;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(ADRESS_VERSION));
    InstallSwedishTranslations();

    QCommandLineParser parser;
    const WindowOptions options = DescribeWindowArguments(
        parser, RegisterHome(BuiltRegisterPlace(), QCoreApplication::applicationDirPath()));
    const QCommandLineOption& help = options.help;
    const QCommandLineOption& version = options.version;

    const QStringList arguments = QCoreApplication::arguments();
    const bool parsed = parser.parse(arguments);
    const QStringList files = parsed ? parser.positionalArguments() : QStringList();
    if (files.size() == 1 && !parser.isSet(help) && !parser.isSet(version) &&
        frmAdr::ImportFormatOf(files.first())) {
        *importFile = QFileInfo(files.first()).absoluteFilePath();
        return 0;
    }
    if (parsed && files.isEmpty()) {
        if (parser.isSet(help)) {
            std::fputs(parser.helpText().toUtf8().constData(), stdout);
            return 0;
        }
        if (parser.isSet(version)) {
            std::printf("Adress Register %s\n", ADRESS_VERSION);
            return 0;
        }
    }
    std::fprintf(stderr, "%s\n\n%s", WrongArguments(parser, arguments.mid(1)).toUtf8().constData(),
                 parser.helpText().toUtf8().constData());
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    QString importFile;
    if (argc > 1) {
        const int status = AnswerArguments(argc, argv, &importFile);
        if (importFile.isEmpty())
            return status;
    }
    // Before any file is open: a save past the file-size limit must fail and
    // be cut back, not end the program half-way through a slot.
    IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("adressregister"));
    InstallSwedishTranslations();
    QtServices services;
    frmAdr window(services);
    window.FileToImport = importFile;
    window.show();
    window.activateWindow();
    return app.exec();
}
