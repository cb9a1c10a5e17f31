/*
 * Checks a record's comment against the comments file and streams it to a callback through one
 * reused buffer. Stored positions count from one, so the file offset is one less.
 */
#include "tool/CommentPieces.h"

#include <QCoreApplication>
#include <QFile>

namespace {

FileError Outside(const QString& path) {
    return {path,
            QCoreApplication::translate("Register", "The comment lies outside the comments file.")};
}

} // namespace

bool CommentLiesInside(const Register& files, const AdressPost& record) {
    // Widened to 64 bits before adding, so large values can't overflow. Position 1 with length 10
    // just fits a file of 10 bytes.
    return files.CommentFile && record.CommentPos > 0 && record.CommentLen >= 0 &&
           qint64(record.CommentPos) - 1 + record.CommentLen <= files.CommentFile->size();
}

Expected<void> ForEachCommentPiece(const Register& files, const AdressPost& record,
                                   const std::function<bool(QByteArrayView piece)>& visit) {
    if (record.CommentPos <= 0 ||
        (!files.CommentFile && record.CommentLen == 0 && record.CommentPos == 1))
        return {};
    if (!files.CommentFile || record.CommentLen < 0)
        return Outside(files.CommentPath);
    QFile& file = *files.CommentFile;
    const qint64 first = qint64(record.CommentPos) - 1;
    const qint64 end = first + record.CommentLen;
    if (end > file.size())
        return Outside(file.fileName());
    if (!file.seek(first))
        return FileError{file.fileName(), file.errorString()};
    QByteArray piece;
    qint64 at = first;
    while (at < end) {
        const qint64 want = qMin(end - at, CommentPieceBytes);
        piece.resize(qsizetype(want));
        qint64 got = 0;
        // A read may return fewer bytes than asked for, so it repeats until the piece is full.
        while (got < want) {
            const qint64 n = file.read(piece.data() + got, want - got);
            if (n < 0)
                return FileError{file.fileName(), file.errorString()};
            if (n == 0) // cut short since it was opened
                return Outside(file.fileName());
            got += n;
        }
        at += want;
        qsizetype pass = piece.size();
        if (at < end && piece.endsWith('\r'))
            --pass; // a CR at the piece's end goes with the next piece, beside its LF
        // The view points into the reused buffer and is good only during the call. The visitor
        // must leave the file position alone, as the next read continues from it.
        if (!visit(QByteArrayView(piece.constData(), pass)))
            return {};
        // Steps back over the held CR: if the first full piece ends in one, 1048575 bytes are
        // passed and the next piece starts at offset 1048575.
        if (pass < piece.size()) {
            if (!file.seek(at - 1))
                return FileError{file.fileName(), file.errorString()};
            at -= 1;
        }
    }
    return {};
}
