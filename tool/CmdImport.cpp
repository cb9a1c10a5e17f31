// import: each person of a vCard or CSV file appended as a new record, as OK
// stores a new record; those already in the register are not added again.
#include "exchange/AlreadyThere.h"
#include "exchange/ImportInput.h"
#include "exchange/ImportPlan.h"
#include "exchange/ImportReport.h"
#include "register/Register.h"
#include "tool/Commands.h"
#include "tool/Messages.h"

#include <QFileInfo>

#include <algorithm>

namespace {

void PrintReport(const Console& console, const QString& path, const ImportInput& file,
                 const ImportPlan& plan) {
    for (const QString& line : ImportReportLines(path, file, plan))
        console.print(line);
}

int ChangedCount(const ImportPlan& plan) {
    return int(std::count_if(plan.records.cbegin(), plan.records.cend(),
                             [](const PlannedRecord& r) { return !r.changes.isEmpty(); }));
}

// The summary, with the people already there after it.
QString Summary(const QString& counts, const ImportPlan& plan) {
    const QString known = KnownSummaryLine(plan);
    return known.isEmpty() ? counts : counts + u' ' + known;
}

// A file that held cards or rows but gives nobody to add, and not because
// they are in the register already, is a failure: nothing the user asked for
// was done.
int StatusOf(const ImportInput& file, const ImportPlan& plan) {
    const bool heldAny = !plan.records.isEmpty() || !plan.skipped.isEmpty() ||
                         !file.read.skipped.isEmpty() || !plan.known.isEmpty();
    return plan.records.isEmpty() && plan.known.isEmpty() && heldAny ? Failed : Done;
}

} // namespace

int ImportCommand(const Console& console, const QString& dataPath, ExchangeFormat format,
                  const QString& inputPath, const ImportOptions& options) {
    auto readFile = ReadImportInput(inputPath, format);
    if (auto* failure = std::get_if<QString>(&readFile)) {
        console.message(*failure);
        return Failed;
    }
    ImportInput& file = std::get<ImportInput>(readFile);
    ImportPlan plan = PlanImport(std::move(file.read.people));
    const int skipped = int(plan.skipped.size() + file.read.skipped.size());

    if (options.dryRun) {
        // A register that does not exist yet has nobody in it, and no slots.
        Register reading;
        if (QFileInfo::exists(dataPath)) {
            auto opened = Register::OpenForReading(dataPath);
            if (!opened) {
                console.message(Msg::Failure(opened.error()));
                return Failed;
            }
            reading = std::move(*opened);
        }
        if (auto known = SetAsideKnown(plan, &reading, options.addExisting); !known) {
            console.message(Msg::Failure(known.error()));
            return Failed;
        }
        const qint32 count = qint32(plan.records.size());
        PrintReport(console, inputPath, file, plan);
        if (qint64(reading.SlotCount) + count > MaxSavedSlot) {
            console.message(Msg::PastSlotLimit(count, reading.SlotCount, MaxSavedSlot));
            return Failed;
        }
        console.print(Summary(Msg::DryRunSummary(count, ChangedCount(plan), skipped), plan));
        return StatusOf(file, plan);
    }

    auto reg = Register::OpenForWriting(dataPath, true);
    if (!reg) {
        console.message(Msg::Failure(reg.error()));
        return Failed;
    }
    if (auto known = SetAsideKnown(plan, &*reg, options.addExisting); !known) {
        console.message(Msg::Failure(known.error()));
        return Failed;
    }
    const qint32 count = qint32(plan.records.size());
    const qint32 slotsBefore = reg->SlotCount;
    // Refused whole before the first write: a half-imported file is harder to
    // mend than one not imported at all.
    if (qint64(slotsBefore) + count > MaxSavedSlot) {
        console.message(Msg::PastSlotLimit(count, slotsBefore, MaxSavedSlot));
        return Failed;
    }
    PrintReport(console, inputPath, file, plan);
    if (count > 0) {
        QList<NewRecord> records;
        records.reserve(count);
        for (const PlannedRecord& planned : plan.records)
            records.append({planned.record, planned.comment});
        // One save for all: a failure leaves the register as it was.
        if (auto saved = reg->AppendNew(records); !saved) {
            console.message(Msg::Failure(saved.error()));
            console.message(Msg::ImportStopped(0, count));
            return Failed;
        }
    }
    console.print(Summary(
        Msg::ImportSummary(count, slotsBefore + 1, reg->SlotCount, ChangedCount(plan), skipped),
        plan));
    return StatusOf(file, plan);
}
