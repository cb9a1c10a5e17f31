#pragma once

#include <QString>
#include <QtGlobal>

// One register record. On disk it is a fixed 200-byte slot (see SlotLayout.h);
// in memory the text fields hold the decoded, trimmed text.
struct AdressPost {
    QString EfterNamn;
    QString FörNamn;
    QString Adress;
    QString Tel;
    QString Email;
    QString Ort;
    QString PostNr;
    qint16 Deleted = 0;    // -1 marks a deleted record; every other value is live
    qint32 CommentPos = 0; // 1-based byte position in the comments file; <= 0: no comment
    qint32 CommentLen = 0; // length of the comment in bytes

    bool operator==(const AdressPost&) const = default;
};

inline constexpr qint16 DeletedMark = -1;

inline bool IsDeletedRecord(const AdressPost& post) {
    return post.Deleted == DeletedMark;
}
