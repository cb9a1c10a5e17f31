#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

// The window's command line, as its --help describes it and its manual page
// shows it: --help, --version and one vCard or CSV file to import.
struct WindowOptions {
    QCommandLineOption help;
    QCommandLineOption version;
};

// Describes the window's arguments on parser, naming registerHome as the
// register's folder; the texts are translated, so call it once the
// translations are installed.
WindowOptions DescribeWindowArguments(QCommandLineParser& parser, const QString& registerHome);
