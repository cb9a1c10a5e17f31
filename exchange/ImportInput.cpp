#include "exchange/ImportInput.h"

#include "exchange/FormatMessages.h"
#include "exchange/PersonCsv.h"
#include "exchange/PersonVCard.h"
#include "exchange/Utf8Input.h"
#include "register/Register.h"
#include "register/RegisterFiles.h"

#include <QFile>

#include <new>

namespace {

// The most an import reads: a full register's people, each with its fields
// and a comment as long as the window shows, with room for the file's own
// markup. A larger file cannot be a register's people; it is refused before
// it is read, rather than when memory runs out.
constexpr qint64 MaxImportBytes = qint64(MaxSavedSlot) * (MaxCommentRead + 1024);

} // namespace

std::variant<ImportInput, QString> ReadImportInput(const QString& path, ExchangeFormat format) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Msg::Failure(LastFileError(file));
    if (!file.isSequential() && file.size() > MaxImportBytes)
        return Msg::InputTooLarge(path, MaxImportBytes);
    try {
        // Read rather than mapped: a file that another program cuts short
        // while it is mapped would end the tool with a bus error.
        QByteArray read;
        if (!file.isSequential()) {
            read = file.readAll();
        } else {
            // A pipe or a device has no size: read up to the limit and no
            // further, into room taken once rather than grown.
            constexpr qint64 Piece = 1 << 20;
            read.reserve(MaxImportBytes + Piece);
            while (read.size() <= MaxImportBytes) {
                const qsizetype at = read.size();
                read.resize(at + Piece);
                const qint64 got = file.read(read.data() + at, Piece);
                read.resize(at + qMax<qint64>(got, 0));
                if (got <= 0)
                    break;
            }
        }
        if (file.error() != QFileDevice::NoError)
            return Msg::Failure(LastFileError(file));
        if (read.size() > MaxImportBytes)
            return Msg::InputTooLarge(path, MaxImportBytes);
        // The readers take UTF-8: a file in another encoding is converted
        // first.
        const InputText text = DecodeImportText(std::move(read));
        auto people =
            format == ExchangeFormat::VCard ? ReadPeopleVCard(text.utf8) : ReadPeopleCsv(text.utf8);
        if (auto* fault = std::get_if<ReadFault>(&people))
            return Msg::ReadFaultAt(path, fault->line, fault->what);
        return ImportInput{std::get<ReadPeople>(std::move(people)),
                           text.encoding == InputEncoding::Cp1252};
    } catch (const std::bad_alloc&) {
        // This machine has less memory than the limit allows for.
        return Msg::InputOutOfMemory(path);
    }
}
