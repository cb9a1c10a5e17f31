#include "register/PlatformFile.h"
#include "translations/Utf8Console.h"
#include "window/frmAdr.h"
#include "window/toolkit/QtServices.h"
#include "window/toolkit/Translations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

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
    parser.setApplicationDescription(
        QCoreApplication::translate("main", "Adress Register: a register of people, with their "
                                            "addresses, telephone numbers, e-mail and notes.\n"
                                            "The register (Adress.dat and Adress.cmt) is kept in "
                                            "the folder that holds the program."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QCoreApplication::translate("main", "Show this help and end."));
    const QCommandLineOption version(
        {QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("main", "Show the program's version and end."));
    parser.addOption(help);
    parser.addOption(version);

    parser.addPositionalArgument(
        QCoreApplication::translate("main", "FILE"),
        QCoreApplication::translate("main", "A vCard or CSV file whose people are added to the "
                                            "register, after a question."),
        QCoreApplication::translate("main", "[FILE]"));

    const bool parsed = parser.parse(QCoreApplication::arguments());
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
    const QString wrong = parsed ? QCoreApplication::translate("main", "Unknown argument: %1")
                                       .arg(parser.positionalArguments().value(0))
                                 : parser.errorText();
    std::fprintf(stderr, "%s\n\n%s", wrong.toUtf8().constData(),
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
