// export: every live record, with its comment, as vCard or CSV.
#include "exchange/Csv.h"
#include "exchange/PersonCsv.h"
#include "exchange/PersonVCard.h"
#include "register/RecordCodec.h"
#include "register/RecordStore.h"
#include "register/Register.h"
#include "register/StagedFile.h"
#include "tool/Commands.h"
#include "tool/CommentPieces.h"
#include "tool/Messages.h"
#include "tool/OutputTarget.h"
#include "tool/RegisterToRead.h"

#include <QFileDevice>
#include <QFileInfo>

#include <functional>
#include <optional>

namespace {

// Output is passed on in pieces of about this size, so that a full register
// is never held whole in memory.
constexpr qsizetype FlushBytes = 1 << 20;

// What the records are written as: the format and its form, and the
// register's identity for the cards' UIDs.
struct Writing {
    ExchangeFormat format;
    VCardVersion version;
    CsvForm csvForm;
    QString identity;
};

// The most of one comment an export carries. The formats write a comment as
// one field, so it is held whole while its record is written; a slot may
// claim up to 2 GB, which would take several times that in memory. No comment
// typed in the window comes near this (the window shows 16 KB of one).
constexpr qint64 MaxExportedComment = 16 << 20;

// The code-page bytes of record's comment, at most MaxExportedComment of
// them; a comment outside the comments file, or a longer one, is said on the
// console. A comment in the file whose read fails fails the export: the
// file would lack it.
Expected<QByteArray> ExportedComment(const Console& console, const Register& files,
                                     CommentReader& comments, qint32 slot, const AdressPost& record,
                                     int& status) {
    QByteArray comment;
    bool tooLong = false;
    auto read = comments.ForEachPiece(record, [&](QByteArrayView piece) {
        const qint64 room = MaxExportedComment - comment.size();
        comment.append(piece.first(qMin<qint64>(room, piece.size())));
        tooLong = piece.size() > room;
        return !tooLong;
    });
    if (!read && CommentLiesInside(files, record))
        return read.error();
    if (!read) {
        console.message(Msg::CommentUnreadable(slot, read.error()));
        status = Failed;
        return QByteArray();
    }
    if (tooLong) {
        console.message(Msg::CommentTooLongToExport(slot, record.CommentLen, MaxExportedComment));
        status = Failed;
    }
    return comment;
}

// Every live record of the register in the format, handed to put a piece at
// a time; stops at the first piece put refuses.
Expected<qint32> WriteRecords(const Console& console, const Register& files, qint32 count,
                              const Writing& writing, int& status,
                              const std::function<bool(const QByteArray&)>& put) {
    QByteArray pending;
    bool putFailed = false;
    std::optional<FileError> readFailure;
    if (writing.format == ExchangeFormat::Csv)
        pending += CsvFileStart(writing.csvForm);
    qint32 exported = 0;
    CommentReader comments(files);
    auto walked = ForEachSlot(*files.DataFile, count, [&](qint32 slot, const char* bytes) {
        if (IsDeletedSlot(bytes))
            return true;
        const AdressPost record = DecodeSlot(bytes);
        const auto read = ExportedComment(console, files, comments, slot, record, status);
        if (!read) {
            readFailure = read.error();
            return false;
        }
        const QByteArray& comment = *read;
        bool dropped = false;
        if (writing.format == ExchangeFormat::VCard)
            AppendRecordVCard(pending, record, comment, writing.version,
                              RecordUid(writing.identity, slot), &dropped);
        else
            AppendRecordCsvRow(pending, record, comment, writing.csvForm, &dropped);
        if (dropped)
            console.message(Msg::ControlsLeftOut(slot));
        ++exported;
        if (pending.size() >= FlushBytes) {
            putFailed = !put(pending);
            pending.clear();
        }
        return !putFailed;
    });
    if (!walked)
        return walked.error();
    if (readFailure)
        return *readFailure;
    if (!putFailed && !pending.isEmpty())
        (void)put(pending);
    return exported;
}

// To standard output: every write checked, and the flush at the end, so
// that a full disk or a closed pipe is not reported as an export.
int ExportToConsole(const Console& console, const Register& files, qint32 count,
                    const Writing& writing) {
    QIODevice& out = console.out;
    auto* file = qobject_cast<QFileDevice*>(&out);
    const auto failed = [&] { return file && file->error() != QFileDevice::NoError; };
    bool writeFailed = false;
    int status = Done;
    auto exported = WriteRecords(console, files, count, writing, status, [&](const QByteArray& b) {
        writeFailed = out.write(b) != b.size() || (file && !file->flush()) || failed();
        return !writeFailed;
    });
    if (!exported) {
        console.message(Msg::Failure(exported.error()));
        return Failed;
    }
    if (!writeFailed && file && (!file->flush() || failed()))
        writeFailed = true;
    if (writeFailed) {
        console.message(Msg::ExportCutShort({Msg::StandardOutput(), out.errorString()}));
        return Failed;
    }
    return status;
}

// To a file: written beside it, synced and only then renamed in, so that a
// failure at any point leaves an earlier file of that name as it was.
int ExportToFile(const Console& console, const Register& files, qint32 count,
                 const Writing& writing, const QString& outputPath) {
    auto claimed = ClaimOutput(outputPath, files);
    if (const auto* refusal = std::get_if<OutputRefusal>(&claimed)) {
        console.message(RefusalMessage(*refusal));
        return Failed;
    }
    // What an export stopped part-way left staged is no one's.
    (void)RemoveStagedLeftovers(FinalPath(outputPath));
    auto staged = StagedFile::Create(outputPath, files.DataFile->permissions());
    if (!staged) {
        console.message(Msg::ExportNotWritten(staged.error()));
        return Failed;
    }
    StagedFile& file = **staged;
    std::optional<FileError> writeError;
    int status = Done;
    auto exported = WriteRecords(console, files, count, writing, status, [&](const QByteArray& b) {
        if (auto written = file.Write(b.constData(), b.size()); !written)
            writeError = written.error();
        return !writeError;
    });
    if (!exported) {
        console.message(Msg::Failure(exported.error()));
        return Failed;
    }
    if (!writeError) {
        if (auto finished = file.Finish(); !finished)
            writeError = finished.error();
        else if (auto renamed = RenameIn(file); !renamed)
            writeError = renamed.error();
    }
    if (writeError) {
        // Renamed in, but its folder not synced: the new file is there.
        const bool replaced = !QFileInfo::exists(file.TemporaryPath());
        console.message(replaced ? Msg::Failure(*writeError) : Msg::ExportNotWritten(*writeError));
        return Failed;
    }
    console.message(Msg::Exported(*exported, outputPath));
    return status;
}

int WriteExport(const Console& console, const Register& files, qint32 count, const Writing& writing,
                const QString& outputPath) {
    if (outputPath.isEmpty())
        return ExportToConsole(console, files, count, writing);
    return ExportToFile(console, files, count, writing, outputPath);
}

} // namespace

int ExportCommand(const Console& console, const QString& dataPath, const ExportForm& form,
                  const QString& outputPath) {
    const Writing writing{form.format, form.vcard4 ? VCardVersion::V4 : VCardVersion::V3,
                          form.spreadsheet ? CsvForm::Spreadsheet : CsvForm::Rfc4180,
                          // The data file by its canonical path, whatever name it was given here.
                          QFileInfo(dataPath).canonicalFilePath()};
    auto reg = OpenToRead(console, dataPath);
    if (!reg) {
        console.message(Msg::Failure(reg.error()));
        return Failed;
    }
    return WriteExport(console, *reg, reg->SlotCount, writing, outputPath);
}
