// import: each person of a vCard or CSV file appended as a new record, as OK
// stores a new record.
#include "exchange/ImportInput.h"
#include "exchange/ImportPlan.h"
#include "exchange/ImportReport.h"
#include "register/Register.h"
#include "tool/Commands.h"
#include "tool/Messages.h"

#include <QFileInfo>

namespace {

void PrintReport(const Console& console, const QString& path, const ImportInput& file,
                 const ImportPlan& plan) {
    for (const QString& line : ImportReportLines(path, file, plan))
        console.print(line);
}

// The slots the register has now, counted as the window counts them; a
// register that does not exist yet has none.
Expected<qint32> SlotsNow(const QString& dataPath) {
    if (!QFileInfo::exists(dataPath))
        return 0;
    auto reg = Register::OpenForReading(dataPath);
    if (!reg)
        return reg.error();
    return reg->SlotCount;
}

} // namespace

int ImportCommand(const Console& console, const QString& dataPath, ExchangeFormat format,
                  const QString& inputPath, bool dryRun) {
    auto readFile = ReadImportInput(inputPath, format);
    if (auto* failure = std::get_if<QString>(&readFile)) {
        console.message(*failure);
        return Failed;
    }
    ImportInput& file = std::get<ImportInput>(readFile);
    const ImportPlan plan = PlanImport(std::move(file.read.people));
    const int skipped = int(plan.skipped.size() + file.read.skipped.size());
    const qint32 count = qint32(plan.records.size());
    const int changed =
        int(std::count_if(plan.records.cbegin(), plan.records.cend(),
                          [](const PlannedRecord& r) { return !r.changes.isEmpty(); }));

    if (dryRun) {
        auto slotTotal = SlotsNow(dataPath);
        if (!slotTotal) {
            console.message(Msg::Failure(slotTotal.error()));
            return Failed;
        }
        PrintReport(console, inputPath, file, plan);
        if (qint64(*slotTotal) + count > MaxSavedSlot) {
            console.message(Msg::PastSlotLimit(count, *slotTotal, MaxSavedSlot));
            return Failed;
        }
        console.print(Msg::DryRunSummary(count, changed, skipped));
        return Done;
    }

    auto reg = Register::OpenForWriting(dataPath, true);
    if (!reg) {
        console.message(Msg::Failure(reg.error()));
        return Failed;
    }
    const qint32 slotsBefore = reg->SlotCount;
    // Refused whole before the first write: a half-imported file is harder to
    // mend than one not imported at all.
    if (qint64(slotsBefore) + count > MaxSavedSlot) {
        console.message(Msg::PastSlotLimit(count, slotsBefore, MaxSavedSlot));
        return Failed;
    }
    PrintReport(console, inputPath, file, plan);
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
    const qint32 slot = reg->SlotCount;
    console.print(Msg::ImportSummary(count, slotsBefore + 1, slot, changed, skipped));
    return Done;
}
