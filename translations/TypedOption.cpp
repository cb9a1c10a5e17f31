/*
 * Finds the argument behind an option name that the parser reported, by trying each argument in
 * order with both dash forms.
 */
#include "translations/TypedOption.h"

QString TypedOption(const QStringList& arguments, const QString& name) {
    for (const QString& argument : arguments) {
        // What follows "--" is not an option.
        if (argument == u"--")
            break;
        for (const QString& dashes : {QStringLiteral("--"), QStringLiteral("-")}) {
            QString option = dashes + name;
            if (argument == option || argument.startsWith(option + u'='))
                return option;
        }
        // A one-letter name may sit within a run: "v" is found in "-xv", and the whole run is
        // returned.
        if (name.size() == 1 && argument.size() > 1 && argument.startsWith(u'-') &&
            !argument.startsWith(QStringLiteral("--")) && argument.contains(name))
            return argument;
    }
    return QStringLiteral("--") + name;
}
