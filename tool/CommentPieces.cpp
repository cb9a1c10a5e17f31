/*
 * Checks a record's comment pointer against the comments file's size, then reads the comment in
 * pieces and hands each to a visitor. The buffer and the last known size carry over from one
 * record to the next. CommentLiesInside makes its own bounds test, against the size at the moment
 * of the call.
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
    return files.CommentFile && record.CommentPos > 0 && record.CommentLen >= 0 &&
           qint64(record.CommentPos) - 1 + record.CommentLen <= files.CommentFile->size();
}

CommentReader::CommentReader(const Register& files)
    : m_files(files), m_size(files.CommentFile ? files.CommentFile->size() : 0) {}

Expected<void> CommentReader::ForEachPiece(const AdressPost& record,
                                           const std::function<bool(QByteArrayView piece)>& visit) {
    // Position 1 with length 0 is an empty comment, which needs no file.
    if (record.CommentPos <= 0 ||
        (!m_files.CommentFile && record.CommentLen == 0 && record.CommentPos == 1))
        return {};
    if (!m_files.CommentFile || record.CommentLen < 0)
        return Outside(m_files.CommentPath);
    QFile& file = *m_files.CommentFile;
    // Positions count from 1: position 101 with length 50 covers offsets 100 to 149.
    const qint64 first = qint64(record.CommentPos) - 1;
    const qint64 end = first + record.CommentLen;
    if (end > m_size)
        m_size = file.size();
    if (end > m_size)
        return Outside(file.fileName());
    if (file.pos() != first && !file.seek(first))
        return FileError{file.fileName(), file.errorString()};
    QByteArray& piece = m_piece;
    qint64 at = first;
    while (at < end) {
        const qint64 want = qMin(end - at, CommentPieceBytes);
        piece.resize(qsizetype(want));
        qint64 got = 0;
        while (got < want) {
            const qint64 n = file.read(piece.data() + got, want - got);
            if (n < 0)
                return FileError{file.fileName(), file.errorString()};
            if (n == 0) // cut short since it was opened
                return Outside(file.fileName());
            got += n;
        }
        at += want;
        // When more is to come the piece is full size, so holding one byte back never leaves it
        // empty.
        qsizetype pass = piece.size();
        if (at < end && piece.endsWith('\r'))
            --pass; // a CR at the piece's end goes with the next piece, beside its LF
        if (!visit(QByteArrayView(piece.constData(), pass)))
            return {};
        // Steps back one byte, so that the next piece begins with the held CR.
        if (pass < piece.size()) {
            if (!file.seek(at - 1))
                return FileError{file.fileName(), file.errorString()};
            at -= 1;
        }
    }
    return {};
}
