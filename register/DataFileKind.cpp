#include "register/DataFileKind.h"

#include "register/CommentPath.h"
#include "register/RegisterFiles.h"
#include "register/SlotLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace {

// A byte that text, in UTF-8 or an 8-bit code page such as Windows-1252,
// holds: no control character but tab and line breaks.
bool IsTextByte(unsigned char byte) {
    return byte >= 0x20 ? byte != 0x7F : byte == '\t' || byte == '\r' || byte == '\n';
}

bool IsText(QByteArrayView bytes) {
    return std::all_of(bytes.cbegin(), bytes.cend(),
                       [](char c) { return IsTextByte(static_cast<unsigned char>(c)); });
}

DataFileKind KindOfText(const QByteArray& start) {
    QByteArray text = start;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    text = text.trimmed();
    if (text.left(11).compare("BEGIN:VCARD", Qt::CaseInsensitive) == 0)
        return DataFileKind::VCard;
    const qsizetype lineEnd = text.indexOf('\n');
    const QByteArray firstLine = lineEnd < 0 ? text : text.left(lineEnd);
    if (firstLine.contains(',') || firstLine.contains(';') || firstLine.contains('\t'))
        return DataFileKind::Csv;
    return DataFileKind::Text;
}

// The start of a file in UTF-16 or UTF-32, as UTF-8: by its byte-order mark,
// or, without one, UTF-16 by the zero byte beside every letter of Latin
// text. Nothing for a file in neither.
std::optional<QByteArray> AsUtf8(const QByteArray& start) {
    std::optional<QStringConverter::Encoding> encoding;
    if (start.startsWith(QByteArrayView("\xFF\xFE\0\0", 4)))
        encoding = QStringConverter::Utf32LE;
    else if (start.startsWith(QByteArrayView("\0\0\xFE\xFF", 4)))
        encoding = QStringConverter::Utf32BE;
    else if (start.startsWith("\xFF\xFE"))
        encoding = QStringConverter::Utf16LE;
    else if (start.startsWith("\xFE\xFF"))
        encoding = QStringConverter::Utf16BE;
    else if (start.size() >= 16) {
        // The first letters tell; what follows may be padding of zeros.
        const QByteArrayView pairs(start.constData(), qMin<qsizetype>(start.size(), 64) & ~1);
        bool evenZero = true;
        bool oddZero = true;
        for (qsizetype i = 0; i < pairs.size(); i += 2) {
            evenZero = evenZero && pairs[i] == '\0' && IsTextByte(uchar(pairs[i + 1]));
            oddZero = oddZero && pairs[i + 1] == '\0' && IsTextByte(uchar(pairs[i]));
        }
        if (oddZero)
            encoding = QStringConverter::Utf16LE;
        else if (evenZero)
            encoding = QStringConverter::Utf16BE;
    }
    if (!encoding)
        return std::nullopt;
    QStringDecoder decode(*encoding, QStringDecoder::Flag::Stateless);
    return QString(decode(start)).toUtf8();
}

// Whether the file begins as UTF-32 text: its byte-order mark, followed by
// characters of text (no control but tab and line breaks) as far as they
// are read. A slot's texts can begin with the mark's bytes, but not with
// what follows it.
bool BeginsAsUtf32(const QByteArray& start) {
    const bool little = start.startsWith(QByteArrayView("\xFF\xFE\0\0", 4));
    if (!little && !start.startsWith(QByteArrayView("\0\0\xFE\xFF", 4)))
        return false;
    const qsizetype end = qMin<qsizetype>(start.size(), 64) & ~3;
    for (qsizetype at = 4; at < end; at += 4) {
        const auto byte = [&](int i) { return char32_t(uchar(start[at + (little ? i : 3 - i)])); };
        const char32_t c = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
        const bool text = c < 0x80 ? IsTextByte(uchar(c)) || c == 0 : c <= 0x10FFFF;
        if (!text || (c >= 0xD800 && c <= 0xDFFF))
            return false;
    }
    return true;
}

// Whether the file begins with a line of text that ends within the first
// slot's texts: no slot's texts hold a line break.
bool BeginsWithALine(const QByteArray& start) {
    const qsizetype lineEnd = start.indexOf('\n');
    return lineEnd >= 0 && lineEnd < SlotLayout::DeletedOffset && IsText(start.first(lineEnd));
}

// Whether one of the slots whose Deleted field lies in start holds 0 or -1
// there, as every slot this program writes does.
bool ShowsASlot(const QByteArray& start) {
    for (qsizetype at = SlotLayout::DeletedOffset; at + 2 <= start.size();
         at += SlotLayout::SlotSize) {
        const char low = start[at];
        const char high = start[at + 1];
        if (low == high && (low == '\0' || low == '\xFF'))
            return true;
    }
    return false;
}

} // namespace

DataFileKind KindOfDataFile(QFile& file) {
    if (file.size() == 0 || !file.seek(0))
        return DataFileKind::Register;
    const QByteArray start = file.read(4096);
    if (start.isEmpty())
        return DataFileKind::Register;
    // UTF-32 holds 00 00 in every character, where a slot holds its Deleted
    // field: its mark and its text come first.
    if (BeginsAsUtf32(start))
        return KindOfText(*AsUtf8(start));
    // What this program writes, whatever else a slot's texts hold.
    if (ShowsASlot(start))
        return DataFileKind::Register;
    if (const auto utf8 = AsUtf8(start))
        return KindOfText(*utf8);
    if (BeginsWithALine(start))
        return KindOfText(start);
    // Too short for a Deleted field: all a slot's texts can show of it is
    // that they are no lines of text.
    if (start.size() < SlotLayout::DeletedOffset + 2 && !start.contains('\n'))
        return DataFileKind::Register;
    if (IsText(start.left(SlotLayout::SlotSize)))
        return KindOfText(start);
    return DataFileKind::Unknown;
}

bool IsDataFile(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly))
        return true;
    return KindOfDataFile(file) == DataFileKind::Register;
}

QString DataFileOwningComments(const QString& commentsPath, const QString& except) {
    const auto sameName = [](const QString& a, const QString& b) {
        return !a.isEmpty() && !b.isEmpty() &&
               (SameFile(a, b) || QFileInfo(a).absoluteFilePath().compare(
                                      QFileInfo(b).absoluteFilePath(), Qt::CaseInsensitive) == 0);
    };
    const QDir dir = QFileInfo(commentsPath).absoluteDir();
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        QString path = entry.absoluteFilePath();
        if (sameName(path, commentsPath) || sameName(path, except))
            continue;
        const auto derived = CommentPathFor(path, QStringLiteral("cmt"));
        if (derived && sameName(*derived, commentsPath) && IsDataFile(path))
            return path;
    }
    return {};
}

FileError NotARegisterError(const QString& path, DataFileKind kind) {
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
    case DataFileKind::Unknown:
        reason = QCoreApplication::translate(
                     "Register",
                     "This file is not a register this program wrote: none of its first records "
                     "holds what every record this program writes holds. Nothing was opened or "
                     "changed. If it is a damaged register, adress check \"%1\" shows what it "
                     "holds.")
                     .arg(shown);
        break;
    }
    return {path, reason, FileFault::NotARegister};
}
