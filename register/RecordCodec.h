#pragma once

#include "register/AdressPost.h"
#include "register/SlotLayout.h"
#include "register/WriteRules.h"

#include <QString>
#include <QStringView>

#include <array>

using SlotBytes = std::array<char, SlotLayout::SlotSize>;

// Removes leading and trailing spaces (code 32) only; tabs, line breaks and
// NUL characters stay.
QString TrimSpaces(QStringView text);
// The same, giving the text itself, not a copy, when there is nothing to trim.
QString TrimSpaces(const QString& text);

// Encodes a record into its slot: each text converted to the code page, cut to
// its width and filled with spaces; the numbers little-endian.
SlotBytes EncodeSlot(const AdressPost& post);

// Decodes SlotSize bytes. Every byte pattern decodes; nothing is validated.
AdressPost DecodeSlot(const char* slot);

// Decodes one text field of a slot and trims it.
QString DecodeField(const char* slot, SlotLayout::TextField field);
// The same, appended to out.
void AppendDecodedField(QString& out, const char* slot, SlotLayout::TextField field);
// The same, decoded into buffer (room for field.width characters) without an
// allocation; the view is of buffer.
QStringView DecodeFieldInto(const char* slot, SlotLayout::TextField field, QChar* buffer);

// Overwrites the comment position and length of an encoded slot, leaving
// every other byte as it is.
void EncodeCommentPointer(char* slot, qint32 position, qint32 length);

qint16 DecodeDeleted(const char* slot);
inline bool IsDeletedSlot(const char* slot) {
    return DecodeDeleted(slot) == DeletedMark;
}

// The 1-based position of the last comment byte the slot points at, or 0 when
// it points at none (CommentPos <= 0 or CommentLen <= 0). Up to 2^32 - 2: the
// numbers are whatever the slot holds.
qint64 CommentRangeEnd(qint32 commentPos, qint32 commentLen);
qint64 CommentRangeEndOfSlot(const char* slot);

// Whether a slot's comment pointer cannot be one this program wrote: a range
// that ends past the 2 GB its 32-bit numbers can address, or longer than any
// comment it stores. Past the comments file's end, such a pointer holds no
// comment and claims no room.
bool IsAbsurdCommentRange(qint32 commentPos, qint32 commentLen);
