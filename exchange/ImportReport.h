#pragma once

#include "exchange/ImportInput.h"
#include "exchange/ImportPlan.h"

#include <QStringList>

// What an import changes, one line each: that the file was read as
// Windows-1252, the cards or rows that could not be read and the people
// skipped, and for each person whose record differs from what the file held,
// a heading and the changes under it. Empty when everything is stored as it
// was read. import prints it; the window shows it after a dropped file.
QStringList ImportReportLines(const QString& path, const ImportInput& file, const ImportPlan& plan);

// Who of the file's people were already there (plan.known), one line each.
QStringList KnownLines(const ImportPlan& plan);

// How many of the file's people were already there (plan.known), for the
// end of the summary; empty when none were.
QString KnownSummaryLine(const ImportPlan& plan);
