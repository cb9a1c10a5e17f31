/*
 * Judges from a file's length and its first 4096 bytes whether it can be a register, and words the
 * refusal when it cannot. KindOfDataFile tests the first slot for text before it looks at the
 * length, so a 400-byte CSV file is named Csv although it would fit two slots; KindOfText then
 * tells the kinds of text apart. NotARegisterError turns a kind and a length into the message and
 * touches no file.
 */
#include "register/DataFileKind.h"

#include "register/SlotLayout.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

namespace {

// A byte that text, in UTF-8 or an 8-bit code page, holds: no control
// character but tab and line breaks, and no FF (never part of UTF-8).
bool IsTextByte(unsigned char byte) {
    return byte >= 0x20 ? byte != 0xFF : byte == '\t' || byte == '\r' || byte == '\n';
}

bool IsText(const QByteArray& bytes) {
    return std::all_of(bytes.cbegin(), bytes.cend(),
                       [](char c) { return IsTextByte(static_cast<unsigned char>(c)); });
}

DataFileKind KindOfText(const QByteArray& start) {
    QByteArray text = start;
    // The UTF-8 byte order mark must go before the trimming: trimmed() takes off only white space
    // and would stop at the mark, and the vCard test below needs its words at the very start.
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    text = text.trimmed();
    if (text.left(11).compare("BEGIN:VCARD", Qt::CaseInsensitive) == 0)
        return DataFileKind::VCard;
    // Blank lines at the top are gone by now, so this is the first line with text. Without a line
    // feed in the bytes read, all of them count as that line.
    const qsizetype lineEnd = text.indexOf('\n');
    const QByteArray firstLine = lineEnd < 0 ? text : text.left(lineEnd);
    if (firstLine.contains(',') || firstLine.contains(';'))
        return DataFileKind::Csv;
    return DataFileKind::Text;
}

} // namespace

DataFileKind KindOfDataFile(QFile& file) {
    const qint64 length = file.size();
    if (length == 0)
        return DataFileKind::Register;
    if (!file.seek(0))
        return DataFileKind::Register;
    // An empty result, from a failed read as from an empty file, must not reach IsText: all_of is
    // true for no bytes, so the file would be named Text and not Register.
    const QByteArray start = file.read(4096);
    if (start.isEmpty())
        return DataFileKind::Register;
    // A first slot that is text throughout is no slot this program wrote:
    // its Deleted field, at 190, holds 00 00 or FF FF. A file of another
    // length is refused whatever it holds; reading as text only names it.
    if (IsText(start.left(SlotLayout::SlotSize)))
        return KindOfText(start);
    // Not text, so the length decides: 400 bytes leave no remainder and pass, 450 leave 50 and do
    // not.
    return length % SlotLayout::SlotSize == 0 ? DataFileKind::Register
                                              : DataFileKind::NotWholeSlots;
}

FileError NotARegisterError(const QString& path, qint64 length, DataFileKind kind) {
    const QString shown = QDir::toNativeSeparators(path);
    QString reason;
    switch (kind) {
    case DataFileKind::Register:
        break;
    case DataFileKind::VCard:
        reason = QCoreApplication::translate(
                     "Register",
                     "This file seems to be a vCard file of contacts, not a register. Nothing was "
                     "opened or changed. To add the people it holds to a register, import "
                     "them:\n\nadress import --format vcard \"%1\"")
                     .arg(shown);
        break;
    case DataFileKind::Csv:
        reason = QCoreApplication::translate(
                     "Register",
                     "This file seems to be a CSV file (text in columns), not a register. Nothing "
                     "was opened or changed. To add the people it holds to a register, import "
                     "them:\n\nadress import --format csv \"%1\"")
                     .arg(shown);
        break;
    case DataFileKind::Text:
        reason = QCoreApplication::translate(
                     "Register",
                     "This file seems to be a text file, not a register. Nothing was opened or "
                     "changed. If it holds people as vCard or CSV, import them:\n\nadress import "
                     "--format vcard \"%1\"\nadress import --format csv \"%1\"")
                     .arg(shown);
        break;
    case DataFileKind::NotWholeSlots:
        // The length goes in before the path: each arg() fills the lowest-numbered marker left, so
        // a path that itself holds "%1" stays as it is.
        reason = QCoreApplication::translate(
                     "Register",
                     "This file is not a register this program wrote: a register is a whole "
                     "number of 200-byte records, and this file is %1 bytes long. Nothing was "
                     "opened or changed. If it is a register whose last record was cut short, "
                     "adress check \"%2\" shows what it holds and adress compact makes a whole "
                     "copy of it; if it holds people as vCard or CSV, import them with adress "
                     "import.")
                     .arg(length)
                     .arg(shown);
        break;
    }
    return {path, reason, FileFault::NotARegister};
}
