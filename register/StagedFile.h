#pragma once

#include "register/FileError.h"

#include <QFile>
#include <QString>

#include <memory>

// A new version of a file, written beside it under a temporary name and only
// renamed over it once it is complete and on the disk, so that a failure at
// any point leaves the file as it was. Every error names the target, not the
// temporary file the user never chose. A staged file not renamed in is
// removed when it goes.
class StagedFile {
public:
    // Creates the temporary file beside target (target itself is not
    // touched). A target that is a symbolic link is replaced where the link
    // leads, so the link stays. The new file has the target's permissions;
    // without a target, at most newFileAtMost.
    static Expected<std::unique_ptr<StagedFile>> Create(const QString& target,
                                                        QFileDevice::Permissions newFileAtMost);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Every byte is handed to the system at once and each write is checked:
    // a full disk or the file-size limit fails here, not silently later.
    Expected<void> Write(const char* bytes, qint64 size);
    // Syncs the whole file to the disk and closes it; it is then ready to be
    // renamed in.
    Expected<void> Finish();

    const QString& Target() const { return m_target; }
    QString TemporaryPath() const { return m_file.fileName(); }

private:
    friend Expected<void> RenameInTogether(StagedFile& first, StagedFile& last);
    friend Expected<void> RenameIn(StagedFile& file);
    explicit StagedFile(const QString& target) : m_target(target) {}
    FileError ErrorHere(const QString& reason) const { return {m_target, reason}; }

    QString m_target; // as the caller named it, for messages
    QString m_final;  // the file that is replaced: the target, links followed
    QFile m_file;
    bool m_created = false;
    bool m_finished = false;
    bool m_renamedIn = false;
};

// Renames first and then last (both finished) over their targets and syncs
// their folders. When last cannot be renamed in, first's target is put back
// as it was, so the two targets change together or not at all.
Expected<void> RenameInTogether(StagedFile& first, StagedFile& last);

// Renames one finished file over its target and syncs its folder.
Expected<void> RenameIn(StagedFile& file);
