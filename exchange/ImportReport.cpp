/*
 * Turns a worked-out import plan and the reader's faults into lines of text, changing neither.
 * ImportReportLines takes its middle part from KnownLines, which can also be called alone, as can
 * the one-line summary.
 */
#include "exchange/ImportReport.h"

#include "exchange/FormatMessages.h"

#include <algorithm>

QStringList ImportReportLines(const QString& path, const ImportInput& file,
                              const ImportPlan& plan) {
    QStringList lines;
    if (file.cp1252)
        lines << Msg::ReadAsCp1252(path);
    for (const ReadFault& skipped : file.read.skipped)
        lines << Msg::SkippedUnreadable(skipped.line, skipped.begins, skipped.what);
    for (const ReadPerson& skipped : plan.skipped)
        lines << Msg::SkippedPerson(skipped.line);
    lines << KnownLines(plan);
    for (const PlannedRecord& r : plan.records) {
        // A person stored as read gets no heading, so each heading has at least one indented
        // change under it.
        if (r.changes.isEmpty())
            continue;
        lines << Msg::PersonHeading(r.line, r.listText);
        for (const QString& change : r.changes)
            lines << QStringLiteral("  ") + change;
    }
    return lines;
}

QString KnownSummaryLine(const ImportPlan& plan) {
    // A slot of 0 means the match is earlier in the file: of 5 known, 3 with a slot above 0 give
    // the counts 3 and 2.
    const auto inRegister = std::count_if(plan.known.cbegin(), plan.known.cend(),
                                          [](const KnownPerson& k) { return k.slot > 0; });
    return Msg::KnownSummary(int(inRegister), int(plan.known.size() - inRegister), plan.knownAdded);
}

QStringList KnownLines(const ImportPlan& plan) {
    QStringList lines;
    for (const KnownPerson& k : plan.known)
        lines << (k.slot > 0 ? Msg::KnownInRegister(k.line, k.listText, k.slot, plan.knownAdded)
                             : Msg::KnownInFile(k.line, k.listText, k.sameAsLine, plan.knownAdded));
    return lines;
}
