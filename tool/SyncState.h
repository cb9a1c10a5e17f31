#pragma once

#include "register/FileError.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <variant>

// What a sync of a register with a folder of cards left: for each person on
// both sides, the record's slot, the card's UID and file, and what each held
// then, so that the next sync tells which side changed. It lives in the
// folder, not beside the register: a register moved or copied elsewhere
// keeps its people's cards. vdirsyncer passes the file over: it syncs only
// the folder's *.vcf files.

struct SyncPair {
    qint32 slot = 0;
    QByteArray uid;
    QString file;            // the card's file name in the folder
    qint64 size = -1;        // the card's file as last seen: its size and time of change,
    qint64 modified = 0;     // enough to pass over a card that has not changed without reading it
    QByteArray cardDigest;   // of the card's bytes
    QByteArray slotDigest;   // of the record's 200 bytes as they were
    QByteArray recordDigest; // of its texts and comment, which a compact does not change

    bool operator==(const SyncPair&) const = default;
};

struct SyncState {
    QList<SyncPair> pairs;
};

inline constexpr const char* SyncStateName = ".adress-sync";

// The state in folder: none (and *exists false) before the first sync. A
// file of that name that this program did not write whole (a sync stopped
// while writing it leaves it as it was) is refused with the reason.
std::variant<SyncState, FileError> ReadSyncState(const QString& folder, bool* exists);

// Replaces the state in folder: written beside it and renamed in once it is
// on the disk, so that a stop at any moment leaves the old state or the new.
Expected<void> WriteSyncState(const QString& folder, const SyncState& state);
