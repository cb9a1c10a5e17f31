#pragma once

#include "tool/ImportPlan.h"

#include <QStringList>

// What an import changes, one line each: the people skipped, and for each
// person whose record differs from what the file held, a heading and the
// changes under it. Empty when everything is stored as it was read. import
// prints it; the window shows it after a dropped file.
QStringList ImportReportLines(const ImportPlan& plan);
