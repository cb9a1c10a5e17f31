/*
 * Converts between an AdressPost and the fixed-size slot that stores it. Encoding and decoding
 * both walk the TextFields table and then handle the three numbers by offset, so the two
 * directions must use the same layout. Every text read goes through TrimmedBytes, which finds the
 * used bytes in place before they are turned into characters. The comment-range functions at the
 * end only do arithmetic on the slot's pointer numbers and never look at a comments file.
 */
#include "register/RecordCodec.h"

#include "register/Cp1252.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

using namespace SlotLayout;

namespace {

// The cut counts code-page bytes, and text beyond the width is dropped without an error. The fill
// matters: trimming removes spaces only, so a zero byte left after the text would come back as
// part of it.
void EncodeField(SlotBytes& slot, TextField field, const QString& text) {
    const QByteArray bytes = ToCp1252(text);
    const qsizetype used = std::min<qsizetype>(bytes.size(), field.width);
    char* dest = slot.data() + field.offset;
    std::memcpy(dest, bytes.constData(), size_t(used));
    std::memset(dest + used, ' ', size_t(field.width - used));
}

} // namespace

QString TrimSpaces(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.sliced(begin, end - begin).toString();
}

QString TrimSpaces(const QString& text) {
    // The empty test must come first, since front() and back() need at least one character.
    if (text.isEmpty() || (text.front() != u' ' && text.back() != u' '))
        return text;
    return TrimSpaces(QStringView(text));
}

namespace {

// The field's bytes without leading and trailing spaces. Trimming on the
// bytes is exact: a space is byte 32 in the code page and nothing else.
std::pair<const char*, const char*> TrimmedBytes(const char* slot, TextField field) {
    const char* begin = slot + field.offset;
    const char* end = begin + field.width;
    // In a field of nothing but spaces this loop runs to the end, the next one does nothing, and
    // the result is an empty range.
    while (begin < end && *begin == ' ')
        ++begin;
    while (end > begin && end[-1] == ' ')
        --end;
    return {begin, end};
}

} // namespace

void AppendDecodedField(QString& out, const char* slot, TextField field) {
    const auto [begin, end] = TrimmedBytes(slot, field);
    AppendFromCp1252(out, begin, end - begin);
}

QStringView DecodeFieldInto(const char* slot, TextField field, QChar* buffer) {
    const auto [begin, end] = TrimmedBytes(slot, field);
    QChar* out = buffer;
    // One byte gives one QChar, so field.width characters of buffer are enough. The cast keeps
    // bytes from 128 up from turning negative where char is signed.
    for (const char* b = begin; b < end; ++b)
        *out++ = Cp1252ToUnicode(static_cast<unsigned char>(*b));
    return QStringView(buffer, out - buffer);
}

QString DecodeField(const char* slot, TextField field) {
    QString out;
    AppendDecodedField(out, slot, field);
    return out;
}

qint16 DecodeDeleted(const char* slot) {
    return qFromLittleEndian<qint16>(slot + DeletedOffset);
}

void EncodeCommentPointer(char* slot, qint32 position, qint32 length) {
    qToLittleEndian<qint32>(position, slot + CommentPosOffset);
    qToLittleEndian<qint32>(length, slot + CommentLenOffset);
}

SlotBytes EncodeSlot(const AdressPost& post) {
    SlotBytes slot{};
    for (const TextField& field : TextFields)
        EncodeField(slot, field, post.*field.member);
    qToLittleEndian<qint16>(post.Deleted, slot.data() + DeletedOffset);
    qToLittleEndian<qint32>(post.CommentPos, slot.data() + CommentPosOffset);
    qToLittleEndian<qint32>(post.CommentLen, slot.data() + CommentLenOffset);
    return slot;
}

AdressPost DecodeSlot(const char* slot) {
    AdressPost post;
    for (const TextField& field : TextFields)
        post.*field.member = DecodeField(slot, field);
    post.Deleted = DecodeDeleted(slot);
    post.CommentPos = qFromLittleEndian<qint32>(slot + CommentPosOffset);
    post.CommentLen = qFromLittleEndian<qint32>(slot + CommentLenOffset);
    return post;
}

qint64 CommentRangeEnd(qint32 commentPos, qint32 commentLen) {
    if (commentPos <= 0 || commentLen <= 0)
        return 0;
    // Widened before adding, since two large 32-bit numbers would overflow. Position 101 with
    // length 20 covers bytes 101 to 120: 101 - 1 + 20 = 120.
    return qint64(commentPos) - 1 + commentLen;
}

qint64 CommentRangeEndOfSlot(const char* slot) {
    return CommentRangeEnd(qFromLittleEndian<qint32>(slot + CommentPosOffset),
                           qFromLittleEndian<qint32>(slot + CommentLenOffset));
}

bool IsAbsurdCommentRange(qint32 commentPos, qint32 commentLen) {
    if (commentPos <= 0 || commentLen <= 0)
        return false;
    // Either test is enough: a short comment near the 2 GB limit can end past it, and an overlong
    // one can start at 1.
    return CommentRangeEnd(commentPos, commentLen) > std::numeric_limits<qint32>::max() ||
           commentLen > MaxBelievedComment;
}
