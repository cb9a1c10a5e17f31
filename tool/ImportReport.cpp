/*
 * Turns an import plan into report lines: skipped people first, then a heading and indented
 * changes for each record that has any, in plan order.
 */
#include "tool/ImportReport.h"

#include "tool/Messages.h"

QStringList ImportReportLines(const ImportPlan& plan) {
    QStringList lines;
    for (const ReadPerson& skipped : plan.skipped)
        lines << Msg::SkippedPerson(skipped.line);
    for (const PlannedRecord& r : plan.records) {
        if (r.changes.isEmpty())
            continue;
        lines << Msg::PersonHeading(r.line, r.listText);
        for (const QString& change : r.changes)
            lines << QStringLiteral("  ") + change;
    }
    return lines;
}
