#pragma once

#include <QIODevice>
#include <QString>
#include <QStringList>

// The command-line tool as a function, so that the tests and benchmarks run
// it in their own process: arguments without the program's name, what it
// writes, and the data file to use when none is given. Returns the exit
// status.
int RunAdress(const QStringList& arguments, QIODevice& out, QIODevice& err,
              const QString& defaultDataPath);

// The commands' names, in the order the help lists them (for the manual
// page, which shows each command's own help).
QStringList AdressCommandNames();
