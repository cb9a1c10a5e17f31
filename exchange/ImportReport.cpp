#include "exchange/ImportReport.h"

#include "exchange/FormatMessages.h"

QStringList ImportReportLines(const QString& path, const ImportInput& file,
                              const ImportPlan& plan) {
    QStringList lines;
    if (file.cp1252)
        lines << Msg::ReadAsCp1252(path);
    for (const ReadFault& skipped : file.read.skipped)
        lines << Msg::SkippedUnreadable(skipped.line, skipped.begins, skipped.what);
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
