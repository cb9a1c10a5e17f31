/*
 * Keeps the pairs of the last sync as a text file: a heading, a line of eight tab-separated fields
 * for each pair, and an end line with the number of pairs and a SHA-1 of all before it.
 * WriteSyncState builds the whole in memory and brings it in through a staged file. ReadSyncState
 * checks the heading and the checksum before it takes the lines apart, and refuses the whole file
 * at the first thing that doesn't fit. The two must agree on the order of the fields.
 */
#include "tool/SyncState.h"

#include "register/StagedFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace {

constexpr QByteArrayView Heading = "adress sync state 1\n";

QString StatePath(const QString& folder) {
    return QDir(folder).filePath(QString::fromLatin1(SyncStateName));
}

FileError NotOurs(const QString& path) {
    return {path, QCoreApplication::translate(
                      "adress", "The file is not a sync state that this program wrote whole.")};
}

// Hex digits hold no space, so the sum stays one word when the end line is split at its spaces.
QByteArray Checksum(QByteArrayView bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

} // namespace

std::variant<SyncState, FileError> ReadSyncState(const QString& folder, bool* exists) {
    const QString path = StatePath(folder);
    QFile file(path);
    *exists = file.exists();
    if (!*exists)
        return SyncState();
    if (!file.open(QIODevice::ReadOnly))
        return LastFileError(file);
    const QByteArray bytes = file.readAll();
    // readAll reports no failure of its own; a read cut short shows only here.
    if (file.error() != QFileDevice::NoError)
        return LastFileError(file);
    // The last line holds the number of pairs and the checksum of all before it.
    const qsizetype lastLine = bytes.lastIndexOf('\n', bytes.size() - 2) + 1;
    // With no newline but the final one, lastIndexOf gives -1 and lastLine is 0, which is refused
    // here. That also keeps the length sliced out below from being negative.
    if (!bytes.startsWith(Heading) || !bytes.endsWith('\n') || lastLine < Heading.size())
        return NotOurs(path);
    const QList<QByteArray> end = bytes.sliced(lastLine).trimmed().split(' ');
    const QByteArrayView body = QByteArrayView(bytes).sliced(0, lastLine);
    if (end.size() != 3 || end[0] != "end" || end[2] != Checksum(body))
        return NotOurs(path);
    SyncState state;
    const QList<QByteArray> lines =
        bytes.sliced(Heading.size(), lastLine - Heading.size()).split('\n');
    for (const QByteArray& line : lines) {
        // The body ends with a newline, so split leaves an empty piece at the end; with no pairs
        // it is the only one.
        if (line.isEmpty())
            continue;
        const QList<QByteArray> f = line.split('\t');
        if (f.size() != 8)
            return NotOurs(path);
        SyncPair pair;
        bool ok[4] = {};
        pair.slot = f[0].toInt(&ok[0]);
        // Percent-encoding keeps tabs and newlines in a UID or file name from being taken for the
        // ends of fields and lines.
        pair.uid = QByteArray::fromPercentEncoding(f[1]);
        pair.file = QString::fromUtf8(QByteArray::fromPercentEncoding(f[2]));
        pair.size = f[3].toLongLong(&ok[1]);
        pair.modified = f[4].toLongLong(&ok[2]);
        pair.cardDigest = f[5];
        pair.slotDigest = f[6];
        pair.recordDigest = f[7];
        ok[3] = pair.slot >= 1 && !pair.uid.isEmpty() && !pair.file.isEmpty();
        if (!(ok[0] && ok[1] && ok[2] && ok[3]))
            return NotOurs(path);
        state.pairs.append(std::move(pair));
    }
    if (end[1] != QByteArray::number(state.pairs.size()))
        return NotOurs(path);
    return state;
}

Expected<void> WriteSyncState(const QString& folder, const SyncState& state) {
    QByteArray bytes(Heading.data(), Heading.size());
    for (const SyncPair& p : state.pairs) {
        bytes += QByteArray::number(p.slot) + '\t' + p.uid.toPercentEncoding() + '\t' +
                 p.file.toUtf8().toPercentEncoding() + '\t' + QByteArray::number(p.size) + '\t' +
                 QByteArray::number(p.modified) + '\t' + p.cardDigest + '\t' + p.slotDigest + '\t' +
                 p.recordDigest + '\n';
    }
    // The sum is worked out before += changes bytes, so it covers everything up to the end line,
    // just what the reader takes as the body.
    bytes += "end " + QByteArray::number(state.pairs.size()) + ' ' + Checksum(bytes) + '\n';
    auto staged =
        StagedFile::Create(StatePath(folder), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!staged)
        return staged.error();
    if (auto written = (*staged)->Write(bytes.constData(), bytes.size()); !written)
        return written;
    if (auto finished = (*staged)->Finish(); !finished)
        return finished;
    // The rename comes last: a failed write or finish returns before it, with the old state still
    // under its name.
    return RenameIn(**staged);
}
