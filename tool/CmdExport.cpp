// export: every live record, with its comment, as vCard or CSV.
#include "register/RecordCodec.h"
#include "register/RecordStore.h"
#include "register/Register.h"
#include "tool/Commands.h"
#include "tool/Csv.h"
#include "tool/Messages.h"
#include "tool/PersonCsv.h"
#include "tool/PersonVCard.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Output is passed on in pieces of about this size, so that a full register
// is never held whole in memory.
constexpr qsizetype FlushBytes = 1 << 20;

} // namespace

int ExportCommand(const Console& console, const QString& dataPath, const ExportForm& form,
                  const QString& outputPath) {
    const ExchangeFormat format = form.format;
    const VCardVersion version = form.vcard4 ? VCardVersion::V4 : VCardVersion::V3;
    const CsvForm csvForm = form.spreadsheet ? CsvForm::Spreadsheet : CsvForm::Rfc4180;
    // The register's identity for the cards' UIDs: the data file by its
    // canonical path, whatever name it was given here.
    const QString identity = QFileInfo(dataPath).canonicalFilePath();
    auto reg = Register::OpenForReading(dataPath);
    if (!reg) {
        console.message(Msg::Failure(reg.error()));
        return Failed;
    }

    // A file is written beside its name and renamed into place once
    // complete, so that a failed export leaves an earlier one whole.
    QSaveFile file(outputPath);
    if (!outputPath.isEmpty() && !file.open(QIODevice::WriteOnly)) {
        console.message(Msg::Failure({outputPath, file.errorString()}));
        return Failed;
    }
    QIODevice& out = outputPath.isEmpty() ? console.out : static_cast<QIODevice&>(file);

    int status = Done;
    bool writeFailed = false;
    QByteArray pending;
    const auto flush = [&] {
        if (out.write(pending) != pending.size())
            writeFailed = true;
        pending.clear();
    };
    if (format == ExchangeFormat::Csv)
        pending += CsvFileStart(csvForm);
    qint32 exported = 0;
    auto walked = ForEachSlot(*reg->DataFile, reg->SlotCount, [&](qint32 slot, const char* bytes) {
        if (IsDeletedSlot(bytes))
            return true;
        const AdressPost record = DecodeSlot(bytes);
        QByteArray comment;
        if (auto read = reg->CommentBytes(record)) {
            comment = std::move(*read);
        } else {
            console.message(Msg::CommentUnreadable(slot, read.error()));
            status = Failed;
        }
        bool dropped = false;
        if (format == ExchangeFormat::VCard)
            AppendRecordVCard(pending, record, comment, version, RecordUid(identity, slot),
                              &dropped);
        else
            AppendRecordCsvRow(pending, record, comment, csvForm, &dropped);
        if (dropped)
            console.message(Msg::ControlsLeftOut(slot));
        ++exported;
        if (pending.size() >= FlushBytes)
            flush();
        return !writeFailed;
    });
    flush();
    if (!walked) {
        console.message(Msg::Failure(walked.error()));
        return Failed;
    }
    if (writeFailed) {
        console.message(Msg::Failure(
            {outputPath.isEmpty() ? Msg::StandardOutput() : outputPath, out.errorString()}));
        return Failed;
    }
    if (!outputPath.isEmpty()) {
        if (!file.commit()) {
            console.message(Msg::Failure({outputPath, file.errorString()}));
            return Failed;
        }
        console.message(Msg::Exported(exported, outputPath));
    }
    return status;
}
