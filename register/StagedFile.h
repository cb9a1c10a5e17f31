#pragma once

#include "register/FileError.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>
#include <system_error>

// The rules for staging, renaming in and recovering, all together, are in
// WriteRules.h.
//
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
    // The temporary name is the target's with ".new-" and tag added: the
    // two files of a pair share one tag (NewTag), which ties them and the
    // files of their renaming together for RecoverPair. The file is locked
    // while it is written, so that no recovery removes it meanwhile.
    static Expected<std::unique_ptr<StagedFile>> Create(const QString& target,
                                                        QFileDevice::Permissions newFileAtMost,
                                                        const QString& tag = NewTag());
    static QString NewTag();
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
    FileError ErrorHere(FileError error) const {
        error.path = m_target;
        return error;
    }
    FileError ErrorHere(const std::error_code& error) const;

    QString m_target; // as the caller named it, for messages
    QString m_final;  // the file that is replaced: the target, links followed
    QString m_tag;
    QFile m_file;
    bool m_created = false;
    bool m_finished = false;
    bool m_renamedIn = false;
};

// Whether tag has the form NewTag gives every tag ("adr" and 16 hexadecimal
// digits): nothing else beside a register is taken for a staged file.
bool IsStagedTag(QStringView tag);

// Renames first and then last (both finished, of one tag) over their
// targets, so that a stop at any moment leaves them consistent once
// RecoverPair has run: before a note of the renaming is on the disk (a file
// beside last's target, named with ".copy-" and the tag, whose text names
// both targets and the tag), both targets are as they were and only the
// staged files remain; once it is, RecoverPair completes both renames.
// first's old file is kept under ".old-" and the tag until last is in: a
// hard link, or where the file system has none, the file itself moved
// there. When a rename fails, first's target is put back as it was, under a
// note that says so (".undo-"), so that the two targets change together or
// not at all.
Expected<void> RenameInTogether(StagedFile& first, StagedFile& last);

// The file a new version of path replaces: path itself, or with symbolic
// links followed where it exists.
QString FinalPath(const QString& path);

// Finishes or undoes a RenameInTogether of first's and last's targets that
// was stopped part-way, as its notes say, and removes what an interrupted
// copy left beside them. It touches only what it can tell the program
// wrote: files that a note names, a note being an ordinary file (never
// followed through a link, never waited on) whose text is exactly what
// RenameInTogether writes; and staged files, of the tag form NewTag makes,
// that no program holds (RemoveStagedLeftovers). Anything else beside the
// targets, of whatever name, stays as it is. Paths as the files are finally
// named, links followed. Nothing to do is no failure.
Expected<void> RecoverPair(const QString& firstFinal, const QString& lastFinal);

// A RenameInTogether of first's and last's targets that was stopped
// part-way, as its valid note says: the files that a RecoverPair would leave
// at the two targets, for a reader that cannot run it (the files cannot be
// written, or another program holds the register). Paths empty for none.
struct StoppedPair {
    bool completes = true; // a note of the renaming, not of its undoing
    QString first;         // the file first's target would hold; empty: none
    QString last;
};
std::optional<StoppedPair> FindStoppedPair(const QString& firstFinal, const QString& lastFinal);

// The staged files of target (".new-" and a tag of NewTag's form) that are
// ordinary files no program holds: a program that stopped while writing
// them, or before it took their names away, left them.
QStringList StagedLeftovers(const QString& target);
// Removes them.
Expected<void> RemoveStagedLeftovers(const QString& target);

// Called after each step that changes the disk while a file is staged and a
// pair is renamed in (and by the commands that put staged files in place),
// so that a test can stop the program there. Null in the program.
inline void (*PairStepDone)() = nullptr;

// Renames one finished file over its target and syncs its folder.
Expected<void> RenameIn(StagedFile& file);
