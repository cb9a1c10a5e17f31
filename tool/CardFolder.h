#pragma once

#include "register/FileError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// The files of a folder of cards (a vdir) as the sync reads and writes them.

struct CardFile {
    QString name;
    qint64 size = 0;
    qint64 modified = 0; // milliseconds since the epoch
};

// The card files as vdirsyncer sees them: the ordinary files directly in
// folder whose names end in ".vcf", hidden ones too.
Expected<QList<CardFile>> ListCardFiles(const QString& folder);

// The size and time of change of one file now; none when it is gone.
std::optional<CardFile> CardFileNow(const QString& folder, const QString& name);

// The whole file.
Expected<QByteArray> ReadCardFile(const QString& path);

// Writes bytes as the file name in folder, so that the card is there whole
// or as it was (vdirsyncer would upload half a card): a card replaced is
// written under a hidden temporary name (which vdirsyncer passes over) and
// renamed over it; a new one takes its name only once it is whole, and only
// while no file has it. Not synced to the disk: SyncCardFolder does that once
// for all of them. Gives the file as it then is.
Expected<CardFile> PutCardFile(const QString& folder, const QString& name, QByteArrayView bytes,
                               bool replacing);

// Makes every file written into folder durable.
Expected<void> SyncCardFolder(const QString& folder);
