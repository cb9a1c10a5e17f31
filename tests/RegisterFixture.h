/*
 * Turns short lists of names and comments into the exact bytes of a register's data file and
 * comments file. Each FixtureRecord is filled out by MakePost with the same address, town and
 * telephone, encoded by SlotOf and joined in list order, while its comment goes to a second buffer
 * that the slot points into. Both buffers are complete before WriteBytes puts them on disk, and
 * ReadBytes gives tests the files back for comparison.
 */
#pragma once

// Builds small registers on disk for tests, byte by byte where it matters.

#include "register/AdressPost.h"
#include "register/Cp1252.h"
#include "register/RecordCodec.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

struct FixtureRecord {
    QString efterNamn = {};
    QString förNamn = {};
    QString comment = {}; // appended to the comments file unless empty
    bool deleted = false;
};

inline AdressPost MakePost(const QString& efterNamn, const QString& förNamn) {
    AdressPost post;
    post.EfterNamn = efterNamn;
    post.FörNamn = förNamn;
    post.Adress = QStringLiteral("Storgatan 1");
    post.Ort = QStringLiteral("STOCKHOLM");
    post.PostNr = QStringLiteral("123 45");
    post.Tel = QStringLiteral("08-123456");
    post.Email = efterNamn.toLower() + QStringLiteral("@example.se");
    return post;
}

inline QByteArray SlotOf(const AdressPost& post) {
    const SlotBytes slot = EncodeSlot(post);
    return QByteArray(slot.data(), slot.size());
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(path));
}

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing file and an empty one look the
    // same to the caller.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Writes dataPath and commentPath from records, in slot order (slot 1 first).
inline void WriteRegister(const QString& dataPath, const QString& commentPath,
                          const QList<FixtureRecord>& records) {
    QByteArray data;
    QByteArray comments;
    for (const FixtureRecord& r : records) {
        AdressPost post = MakePost(r.efterNamn, r.förNamn);
        post.Deleted = r.deleted ? DeletedMark : 0;
        if (!r.comment.isEmpty()) {
            // Positions count from 1: after a first comment of 3 bytes, the next one starts at 4.
            post.CommentPos = qint32(comments.size()) + 1;
            const QByteArray bytes = ToCp1252(r.comment);
            post.CommentLen = qint32(bytes.size());
            comments += bytes;
        }
        data += SlotOf(post);
    }
    WriteBytes(dataPath, data);
    WriteBytes(commentPath, comments);
}
