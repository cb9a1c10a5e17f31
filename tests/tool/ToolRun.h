#pragma once

#include "tool/Tool.h"

#include <QBuffer>
#include <QString>
#include <QStringList>

// The tool run in-process as a user runs it, with defaultData as the register
// it takes when none is named: its status and what it printed.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

inline Run Adress(const QStringList& arguments, const QString& defaultData = QString()) {
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    Run run;
    run.status = RunAdress(arguments, out, err, defaultData);
    run.out = QString::fromUtf8(out.data());
    run.err = QString::fromUtf8(err.data());
    return run;
}
