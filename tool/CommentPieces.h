#pragma once

#include "register/AdressPost.h"
#include "register/FileError.h"
#include "register/Register.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

// A stored comment may be anything up to 2 GB long, whatever its record
// holds: the commands that pass a whole comment on read it in pieces of at
// most this size, so that no comment is ever held whole.
inline constexpr qint64 CommentPieceBytes = 1 << 20;

// The comments of a register's records, read one record after another as the
// commands that pass on every comment do. The comments file's size is asked
// once, and again only for a comment that reaches past it (one saved while
// the command reads); a comment that begins where the last one read ended is
// read on without a seek, so comments in file order (as saves append them)
// are read in one sequential pass.
class CommentReader {
public:
    explicit CommentReader(const Register& files);

    // Calls visit with the comment of record, its code-page bytes in order,
    // in pieces of at most CommentPieceBytes; a line break is never split
    // between two pieces. Nothing is visited for a record without a comment.
    // Fails, before the first piece, when the comment lies outside the
    // comments file (a missing comments file holds nothing), and when a read
    // fails. A visit that returns false stops the reading there.
    Expected<void> ForEachPiece(const AdressPost& record,
                                const std::function<bool(QByteArrayView piece)>& visit);

private:
    const Register& m_files;
    qint64 m_size = 0;  // the comments file's size when last asked
    QByteArray m_piece; // the piece being read, its room kept for the next
};

// Whether record's comment lies inside the comments file as it is now: one
// that then cannot be read met a failing read, not a damaged slot.
bool CommentLiesInside(const Register& files, const AdressPost& record);
