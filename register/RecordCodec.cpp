#include "RecordCodec.h"

#include "Cp1252.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

using namespace SlotLayout;

namespace {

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

void AppendDecodedField(QString& out, const char* slot, TextField field) {
    // Trim on the bytes: a space is byte 32 in the code page and nothing else.
    const char* begin = slot + field.offset;
    const char* end = begin + field.width;
    while (begin < end && *begin == ' ')
        ++begin;
    while (end > begin && end[-1] == ' ')
        --end;
    AppendFromCp1252(out, begin, end - begin);
}

QString DecodeField(const char* slot, TextField field) {
    QString out;
    AppendDecodedField(out, slot, field);
    return out;
}

qint16 DecodeDeleted(const char* slot) {
    return qFromLittleEndian<qint16>(slot + DeletedOffset);
}

SlotBytes EncodeSlot(const AdressPost& post) {
    SlotBytes slot{};
    EncodeField(slot, EfterNamn, post.EfterNamn);
    EncodeField(slot, FörNamn, post.FörNamn);
    EncodeField(slot, Adress, post.Adress);
    EncodeField(slot, Tel, post.Tel);
    EncodeField(slot, Email, post.Email);
    EncodeField(slot, Ort, post.Ort);
    EncodeField(slot, PostNr, post.PostNr);
    qToLittleEndian<qint16>(post.Deleted, slot.data() + DeletedOffset);
    qToLittleEndian<qint32>(post.CommentPos, slot.data() + CommentPosOffset);
    qToLittleEndian<qint32>(post.CommentLen, slot.data() + CommentLenOffset);
    return slot;
}

AdressPost DecodeSlot(const char* slot) {
    AdressPost post;
    post.EfterNamn = DecodeField(slot, EfterNamn);
    post.FörNamn = DecodeField(slot, FörNamn);
    post.Adress = DecodeField(slot, Adress);
    post.Tel = DecodeField(slot, Tel);
    post.Email = DecodeField(slot, Email);
    post.Ort = DecodeField(slot, Ort);
    post.PostNr = DecodeField(slot, PostNr);
    post.Deleted = DecodeDeleted(slot);
    post.CommentPos = qFromLittleEndian<qint32>(slot + CommentPosOffset);
    post.CommentLen = qFromLittleEndian<qint32>(slot + CommentLenOffset);
    return post;
}
