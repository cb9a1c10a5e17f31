// import: each person of a vCard or CSV file appended as a new record, as OK
// stores a new record.
#include "register/RecordStore.h"
#include "register/RegisterFiles.h"
#include "tool/Commands.h"
#include "tool/ImportPlan.h"
#include "tool/Messages.h"
#include "tool/OpenRegister.h"
#include "tool/PersonCsv.h"
#include "tool/PersonVCard.h"
#include "tool/Utf8Input.h"

#include <QFile>
#include <QFileInfo>

namespace {

// OK keeps the slot number in 16 bits: no record is saved past this slot.
constexpr qint32 MaxSavedSlot = 32767;

// The most an import reads: a full register's people, each with its fields
// and a comment as long as the window shows, with room for the file's own
// markup. A larger file cannot be a register's people; it is refused before
// it is read, rather than when memory runs out.
constexpr qint64 MaxImportBytes = qint64(MaxSavedSlot) * (MaxCommentRead + 1024);

struct ReadFile {
    ReadPeople read;
    bool cp1252 = false;
};

std::variant<ReadFile, QString> ReadPeopleFrom(const QString& path, ExchangeFormat format) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Msg::Failure({path, file.errorString()});
    if (!file.isSequential() && file.size() > MaxImportBytes)
        return Msg::InputTooLarge(path, MaxImportBytes);
    try {
        QByteArray bytes;
        if (!file.isSequential()) {
            bytes = file.readAll();
        } else {
            // A pipe or a device has no size: read up to the limit and no
            // further, into room taken once rather than grown.
            constexpr qint64 Piece = 1 << 20;
            bytes.reserve(MaxImportBytes + Piece);
            while (bytes.size() <= MaxImportBytes) {
                const qsizetype at = bytes.size();
                bytes.resize(at + Piece);
                const qint64 got = file.read(bytes.data() + at, Piece);
                bytes.resize(at + qMax<qint64>(got, 0));
                if (got <= 0)
                    break;
            }
        }
        if (file.error() != QFileDevice::NoError)
            return Msg::Failure({path, file.errorString()});
        if (bytes.size() > MaxImportBytes)
            return Msg::InputTooLarge(path, MaxImportBytes);
        InputText input = DecodeImportText(bytes);
        bytes = QByteArray();
        auto read = format == ExchangeFormat::VCard ? ReadPeopleVCard(input.text)
                                                    : ReadPeopleCsv(input.text);
        if (auto* fault = std::get_if<ReadFault>(&read))
            return Msg::ReadFaultAt(path, fault->line, fault->what);
        return ReadFile{std::get<ReadPeople>(std::move(read)),
                        input.encoding == InputEncoding::Cp1252};
    } catch (const std::bad_alloc&) {
        // This machine has less memory than the limit allows for.
        return Msg::InputOutOfMemory(path);
    }
}

void PrintPlan(const Console& console, const QString& path, const ReadFile& file,
               const ImportPlan& plan) {
    if (file.cp1252)
        console.print(Msg::ReadAsCp1252(path));
    for (const ReadFault& skipped : file.read.skipped)
        console.print(Msg::SkippedUnreadable(skipped.line, skipped.begins, skipped.what));
    for (const ReadPerson& skipped : plan.skipped)
        console.print(Msg::SkippedPerson(skipped.line));
    for (const PlannedRecord& r : plan.records) {
        if (r.changes.isEmpty())
            continue;
        console.print(Msg::PersonHeading(r.line, r.listText));
        for (const QString& change : r.changes)
            console.print(QStringLiteral("  ") + change);
    }
}

// The slots the register has now, counted as the window counts them; a
// register that does not exist yet has none.
Expected<qint32> SlotsNow(const QString& dataPath) {
    if (!QFileInfo::exists(dataPath))
        return 0;
    auto files = OpenForReading(dataPath);
    if (!files)
        return files.error();
    return CountSlots(*files->DataFile);
}

} // namespace

int ImportCommand(const Console& console, const QString& dataPath, ExchangeFormat format,
                  const QString& inputPath, bool dryRun) {
    auto readFile = ReadPeopleFrom(inputPath, format);
    if (auto* failure = std::get_if<QString>(&readFile)) {
        console.message(*failure);
        return Failed;
    }
    ReadFile& file = std::get<ReadFile>(readFile);
    const ImportPlan plan = PlanImport(file.read.people);
    file.read.people.clear();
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
        PrintPlan(console, inputPath, file, plan);
        if (qint64(*slotTotal) + count > MaxSavedSlot) {
            console.message(Msg::PastSlotLimit(count, *slotTotal, MaxSavedSlot));
            return Failed;
        }
        console.print(Msg::DryRunSummary(count, changed, skipped));
        return Done;
    }

    auto files = OpenForWriting(dataPath, true);
    if (!files) {
        console.message(Msg::Failure(files.error()));
        return Failed;
    }
    auto slotTotal = CountSlots(*files->DataFile);
    if (!slotTotal) {
        console.message(Msg::Failure(slotTotal.error()));
        return Failed;
    }
    // Refused whole before the first write: a half-imported file is harder to
    // mend than one not imported at all.
    if (qint64(*slotTotal) + count > MaxSavedSlot) {
        console.message(Msg::PastSlotLimit(count, *slotTotal, MaxSavedSlot));
        return Failed;
    }
    PrintPlan(console, inputPath, file, plan);
    // As the window does: each new comment goes past every comment range any
    // slot points at, not only past the end of the comments file.
    auto commentsEnd = ReadCommentsEnd(*files->DataFile, *slotTotal);
    if (!commentsEnd) {
        console.message(Msg::Failure(commentsEnd.error()));
        return Failed;
    }
    qint32 slot = *slotTotal;
    for (const PlannedRecord& planned : plan.records) {
        AdressPost record = planned.record;
        record.Deleted = 0;
        if (auto saved = SaveRecord(*files->DataFile, *files->CommentFile, *commentsEnd, slot + 1,
                                    record, SavedComment(planned.comment));
            !saved) {
            console.message(Msg::Failure(saved.error()));
            console.message(Msg::ImportStopped(slot - *slotTotal, count));
            return Failed;
        }
        ++slot;
    }
    console.print(Msg::ImportSummary(count, *slotTotal + 1, slot, changed, skipped));
    return Done;
}
