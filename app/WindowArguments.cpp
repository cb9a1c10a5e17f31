/*
 * Sets up a command-line parser with the help text, two options and one optional file argument,
 * and hands the two option objects back so that the caller can ask the parser about them after
 * parsing; nothing is parsed or answered here.
 */
#include "app/WindowArguments.h"

#include <QCoreApplication>
#include <QDir>

WindowOptions DescribeWindowArguments(QCommandLineParser& parser, const QString& registerHome) {
    parser.setApplicationDescription(
        QCoreApplication::translate("main", "Adress Register: a register of people, with their "
                                            "addresses, telephone numbers, e-mail and notes.\n"
                                            "The register (Adress.dat and Adress.cmt) is kept in "
                                            "%1.\nNamed a vCard or CSV file (FILE), the program "
                                            "offers to add the people in it to the register.")
            .arg(QDir::toNativeSeparators(registerHome)));
    WindowOptions options{
        {{QStringLiteral("h"), QStringLiteral("help")},
         QCoreApplication::translate("main", "Show this help and end.")},
        {{QStringLiteral("v"), QStringLiteral("version")},
         QCoreApplication::translate("main", "Show the program's version and end.")}};
    // The parser keeps its own copies and finds an option by its names, so the returned objects
    // still work with isSet once this function has ended.
    parser.addOption(options.help);
    parser.addOption(options.version);
    parser.addPositionalArgument(
        QCoreApplication::translate("main", "FILE"),
        QCoreApplication::translate("main", "A vCard or CSV file whose people are added to the "
                                            "register, after a question."),
        QCoreApplication::translate("main", "[FILE]"));
    return options;
}
