#pragma once

#include <QString>
#include <QStringList>

// An option as the user typed it, for a message that names it: Qt's parser
// gives an unknown option's name without its dashes or value ("foo" for
// "--foo=1"). Returns "--foo" or "-foo" as given on the command line
// (arguments without the program's name), or the whole argument for a run of
// short options ("-xv"); "--" plus the name when it is not found.
QString TypedOption(const QStringList& arguments, const QString& name);
