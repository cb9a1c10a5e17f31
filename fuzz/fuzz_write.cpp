// Runs a sequence of commands on a register made of arbitrary bytes, through
// the register's own operations (SaveRecord, DeleteRecord, CopyRegister), and
// checks after each: the slot holds what was written; every comment written
// lies inside the comments file and still holds its bytes; no comment was
// written where any slot pointed, before or since; a refused command changed
// nothing; a copy holds both files as they are.
//
// Input: the data file's length and the comments file's length (16 bits each,
// little-endian), their bytes, then commands of three bytes and a comment:
// operation, argument, comment length, comment bytes (Windows-1252).
#include "register/Cp1252.h"
#include "register/PlatformFile.h"
#include "register/RecordCodec.h"
#include "register/RecordStore.h"
#include "register/RegisterCopy.h"
#include "register/RegisterFiles.h"
#include "register/StagedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

// After the system headers: it defines some of the functions they declare.
#include "fuzz/SystemFaults.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_write: %s\n", what);
    std::abort();
}

void Check(bool ok, const char* what) {
    if (!ok)
        Fail(what);
}

constexpr qint64 Max32 = std::numeric_limits<qint32>::max();

constexpr int MaxCommands = 24;
// A copy reads both files whole; a comments file padded far out is sparse
// and cheap to make but not to copy.
constexpr qint64 MaxCopiedComments = 1 << 20;
constexpr qint32 MaxCopied = 1 << 16;

struct Range {
    qint64 first = 0; // 0-based
    qint64 end = 0;   // one past the last byte
};

Range RangeOf(qint32 pos, qint32 len) {
    if (pos <= 0 || len <= 0)
        return {};
    return {qint64(pos) - 1, qint64(pos) - 1 + len};
}

bool Overlap(Range a, Range b) {
    return a.first < a.end && b.first < b.end && a.first < b.end && b.first < a.end;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    Check(file.open(QIODevice::ReadOnly), "cannot read a file back");
    return file.readAll();
}

QByteArray ReadRange(QFile& file, Range r) {
    Check(file.seek(r.first), "cannot seek in the comments file");
    QByteArray bytes = file.read(r.end - r.first);
    Check(bytes.size() == r.end - r.first, "a written comment reaches past the file's end");
    return bytes;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    Check(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(),
          "cannot write the input files");
}

struct Input {
    QByteArray data;
    QByteArray comments;
    const std::uint8_t* commands = nullptr;
    std::size_t commandBytes = 0;
};

Input Split(const std::uint8_t* bytes, std::size_t size) {
    Input in;
    if (size < 4)
        return in;
    std::size_t rest = size - 4;
    const std::size_t dataLength = std::min<std::size_t>(bytes[0] | bytes[1] << 8, rest);
    rest -= dataLength;
    const std::size_t commentsLength = std::min<std::size_t>(bytes[2] | bytes[3] << 8, rest);
    rest -= commentsLength;
    // Whole slots only: a final short slot would be read as zero bytes but
    // rewritten whole, which the model below does not follow.
    const std::size_t whole = dataLength - dataLength % 200;
    in.data = QByteArray(reinterpret_cast<const char*>(bytes + 4), qsizetype(whole));
    in.comments = QByteArray(reinterpret_cast<const char*>(bytes + 4 + dataLength),
                             qsizetype(commentsLength));
    in.commands = bytes + 4 + dataLength + commentsLength;
    in.commandBytes = rest;
    return in;
}

class Run {
public:
    Run(const QDir& dir, const Input& in) : m_dir(dir), m_in(in) {}

    void Go() {
        WriteFile(DataPath(), m_in.data);
        WriteFile(CommentPath(), m_in.comments);
        auto opened = OpenRegisterFiles(DataPath(), CommentPath());
        // A first slot of text only is no slot this program wrote.
        if (!opened && opened.error().fault == FileFault::NotARegister) {
            Check(ReadAll(DataPath()) == m_in.data, "a refused data file changed");
            return;
        }
        Check(opened.ok(), "OpenRegisterFiles failed on two plain files");
        m_files = std::move(*opened);
        m_slotCount = *CountSlots(*m_files.DataFile);
        Check(ReadLiveEntries(*m_files.DataFile, m_slotCount).ok() || m_slotCount > MaxLiveRecords,
              "ReadLiveEntries failed");
        // Every range a slot points at, inside the comments file or past its
        // end (a file cut short), is one a new comment never lands in; only
        // a pointer no save can have written claims nothing.
        for (qint32 slot = 1; slot <= m_slotCount; ++slot) {
            const AdressPost post = *ReadSlot(*m_files.DataFile, slot);
            if (!IsAbsurdCommentRange(post.CommentPos, post.CommentLen))
                Claim(RangeOf(post.CommentPos, post.CommentLen));
        }

        std::size_t at = 0;
        for (int n = 0; n < MaxCommands && at + 3 <= m_in.commandBytes; ++n) {
            const std::uint8_t op = m_in.commands[at];
            const std::uint8_t arg = m_in.commands[at + 1];
            const std::size_t length =
                std::min<std::size_t>(m_in.commands[at + 2], m_in.commandBytes - at - 3);
            const QString comment = FromCp1252(
                reinterpret_cast<const char*>(m_in.commands + at + 3), qsizetype(length));
            at += 3 + length;
            Command(op, arg, comment);
            CheckWritten();
        }
        CloseAll(m_files.DataFile, m_files.CommentFile);
        for (const QString& name :
             m_dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            Check(QFile::remove(m_dir.filePath(name)), "cannot clear the scratch directory");
    }

private:
    QString DataPath() const { return m_dir.filePath(QStringLiteral("r.dat")); }
    QString CommentPath() const { return m_dir.filePath(QStringLiteral("r.cmt")); }

    // The ranges the slots now point at, but for pointers no save can have
    // written: where no new comment may land.
    std::vector<Range> PointedAt() const {
        std::vector<Range> pointed;
        const QByteArray data = ReadAll(DataPath());
        for (qsizetype at = 0; at + 200 <= data.size(); at += 200) {
            const AdressPost post = DecodeSlot(data.constData() + at);
            const Range r = RangeOf(post.CommentPos, post.CommentLen);
            if (r.first < r.end && !IsAbsurdCommentRange(post.CommentPos, post.CommentLen))
                pointed.push_back(r);
        }
        return pointed;
    }

    // Where a new comment of length bytes goes: the first place at or past
    // the comments file's end that overlaps no range a slot points at.
    qint64 ExpectedStart(qint64 length) {
        m_pointed = PointedAt();
        qint64 at = m_files.CommentFile->size();
        if (length == 0)
            return at;
        for (bool moved = true; moved;) {
            moved = false;
            for (const Range& c : m_pointed) {
                if (Overlap({at, at + length}, c)) {
                    at = c.end;
                    moved = true;
                }
            }
        }
        return at;
    }

    void Claim(Range r) {
        if (r.first < r.end)
            m_claimed.push_back(r);
    }

    qint32 SlotFrom(std::uint8_t arg) const { return m_slotCount ? arg % m_slotCount + 1 : 0; }

    void Command(std::uint8_t op, std::uint8_t arg, const QString& comment) {
        switch (op % 5) {
        case 0:
            if (m_slotCount < 400)
                Save(m_slotCount + 1, comment);
            break;
        case 1:
            if (m_slotCount > 0)
                Save(SlotFrom(arg), comment);
            break;
        case 2:
            if (m_slotCount > 0)
                Delete(SlotFrom(arg));
            break;
        case 3:
            if (arg & 1)
                RefusedCopy(arg >> 1);
            else
                Copy((arg & 2) != 0, arg >> 2);
            break;
        case 4:
            // The window's save of a comment shown only in part: the stored
            // one, kept by its own slot, copied to any other.
            if (m_slotCount > 0) {
                const qint32 from = SlotFrom(arg);
                const qint32 to = (arg & 0x80) ? m_slotCount + 1 : SlotFrom(arg >> 3);
                if (to <= 400)
                    SaveStored(to, from);
            }
            break;
        }
    }

    AdressPost Person(const QString& comment) const {
        AdressPost post;
        post.EfterNamn = comment.left(20);
        post.FörNamn = QStringLiteral("Fuzz");
        post.Tel = QString::number(m_slotCount);
        return post;
    }

    void Save(qint32 slot, const QString& comment) {
        AdressPost record = Person(comment);
        const QByteArray bytes = ToCp1252(comment);
        const qint64 start = ExpectedStart(bytes.size());
        const bool fits = start + 1 <= Max32 && start + bytes.size() <= Max32;
        m_expectedStart = start;
        After(slot, Saved(slot, record, comment), fits, record, bytes);
    }

    void SaveStored(qint32 slot, qint32 from) {
        const AdressPost source = *ReadSlot(*m_files.DataFile, from);
        if (source.CommentPos <= 0 || source.CommentLen < 0)
            return;
        const Range r = RangeOf(source.CommentPos, source.CommentLen);
        // Kept exactly when the slot already points at this comment (two
        // slots of the input may share one).
        const bool kept = slot <= m_slotCount && [&] {
            const AdressPost current = *ReadSlot(*m_files.DataFile, slot);
            return current.CommentPos == source.CommentPos &&
                   current.CommentLen == source.CommentLen;
        }();
        // Only a comment that could be read is ever shown in part; a copy of
        // a long one (a run of a padded file) is slow and checks nothing more.
        const bool readable =
            qint64(source.CommentPos) - 1 + source.CommentLen <= m_files.CommentFile->size();
        if (!kept && (!readable || source.CommentLen > MaxCopied))
            return;
        const QByteArray bytes =
            kept || r.first == r.end ? QByteArray() : ReadRange(*m_files.CommentFile, r);
        AdressPost record = Person(QStringLiteral("stored"));
        const qint64 start = ExpectedStart(source.CommentLen);
        const bool fits = kept || (start + 1 <= Max32 && start + source.CommentLen <= Max32);
        m_expectedStart = start;
        const auto saved =
            Saved(slot, record, SavedComment::Stored(source.CommentPos, source.CommentLen));
        if (kept) {
            Check(saved.ok(), "keeping a slot's own comment failed");
            Check(record.CommentPos == source.CommentPos && record.CommentLen == source.CommentLen,
                  "a kept comment moved");
            RecordSlot(slot, record);
            return;
        }
        After(slot, saved, fits, record, bytes);
    }

    Expected<void> Saved(qint32 slot, AdressPost& record, const SavedComment& comment) {
        m_dataBefore = ReadAll(DataPath());
        m_commentsSizeBefore = m_files.CommentFile->size();
        return SaveRecord(*m_files.DataFile, *m_files.CommentFile, slot, record, comment);
    }

    void After(qint32 slot, const Expected<void>& saved, bool fits, const AdressPost& record,
               const QByteArray& bytes) {
        if (!fits) {
            Check(!saved.ok() && saved.error().fault == FileFault::CommentsFull,
                  "a comment past 2 GB was not refused as the comments file being full");
            Check(ReadAll(DataPath()) == m_dataBefore &&
                      m_files.CommentFile->size() == m_commentsSizeBefore,
                  "a refused save changed a file");
            return;
        }
        if (!saved.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(saved.error().message()));
            Fail("a save failed");
        }
        Check(record.CommentLen == bytes.size(), "the slot's comment length is not its bytes");
        const Range r = RangeOf(record.CommentPos, record.CommentLen);
        for (const Range& pointed : m_pointed)
            Check(!Overlap(r, pointed), "a new comment was written where a slot points");
        Check(r.first == r.end || r.first == m_expectedStart,
              "a new comment was not written at the first free place past the file's end");
        Check(record.CommentPos > 0, "a saved comment has no position");
        Claim(r);
        m_comments[slot] = {r, bytes};
        RecordSlot(slot, record);
        if (slot > m_slotCount)
            m_slotCount = slot;
    }

    void RecordSlot(qint32 slot, const AdressPost& record) {
        m_slots[slot] = EncodeSlot(record);
        if (slot > m_slotCount)
            m_slotCount = slot;
    }

    void Delete(qint32 slot) {
        const AdressPost before = *ReadSlot(*m_files.DataFile, slot);
        const qint64 commentsSize = m_files.CommentFile->size();
        AdressPost record = Person(QStringLiteral("x"));
        record.CommentPos = 12345;
        Check(DeleteRecord(*m_files.DataFile, slot, record).ok(), "a delete failed");
        const AdressPost after = *ReadSlot(*m_files.DataFile, slot);
        Check(IsDeletedRecord(after), "a deleted slot is live");
        Check(after.CommentPos == before.CommentPos && after.CommentLen == before.CommentLen,
              "a delete moved the slot's comment pointer");
        Check(m_files.CommentFile->size() == commentsSize, "a delete changed the comments file");
        record.CommentPos = before.CommentPos;
        record.CommentLen = before.CommentLen;
        record.Deleted = DeletedMark;
        m_slots[slot] = EncodeSlot(record);
    }

    // A copy under a new name, or (keep) one left in place for the next
    // copy to replace.
    // With faults, the copy meets one failing sync, hard link or rename (see
    // OneFault): then both targets are as they were (or the new pair whole,
    // when only a sync after the renames failed), and nothing is left beside
    // them once the recovery that the next open or copy runs has run.
    void Copy(bool keep, int faults) {
        if (m_files.CommentFile->size() > MaxCopiedComments)
            return;
        const QString target = m_dir.filePath(QStringLiteral("kopia.dat"));
        const auto commentTarget = CopyCommentPath(target);
        Check(commentTarget.ok(), "no comments path for a copy");
        // What is at the targets: bytes, or nothing.
        const auto readIfAny = [](const QString& path) {
            return QFileInfo::exists(path) ? std::optional<QByteArray>(ReadAll(path))
                                           : std::nullopt;
        };
        const auto dataBefore = readIfAny(target);
        const auto commentsBefore = readIfAny(*commentTarget);
        g_faults = OneFault(faults);
        const bool copied = CopyRegister(*m_files.DataFile, *m_files.CommentFile, target).ok();
        g_faults = {};
        const auto leftovers = [&] {
            return m_dir.entryList({QStringLiteral("kopia.*-*")}, QDir::Files | QDir::Hidden);
        };
        if (!copied) {
            Check(faults != 0, "a copy failed");
            // Or, when only a folder sync after the renames failed, the new
            // pair whole.
            const bool asBefore =
                readIfAny(target) == dataBefore && readIfAny(*commentTarget) == commentsBefore;
            const bool whole = readIfAny(target) == ReadAll(DataPath()) &&
                               readIfAny(*commentTarget) == ReadAll(CommentPath());
            Check(asBefore || whole, "a failed copy changed its targets");
            // Such a copy keeps its note, which the next open or copy clears
            // without touching the pair: the renames may not be on the disk.
            if (whole && !leftovers().isEmpty()) {
                Check(RecoverPair(*commentTarget, target).ok(), "a recovery failed");
                Check(readIfAny(target) == ReadAll(DataPath()) &&
                          readIfAny(*commentTarget) == ReadAll(CommentPath()),
                      "a recovery changed a whole copy");
            }
            Check(leftovers().isEmpty(), "a copy left a temporary file");
            if (!keep && whole) {
                QFile::remove(target);
                QFile::remove(*commentTarget);
            }
            return;
        }
        Check(leftovers().isEmpty(), "a copy left a temporary file");
        Check(ReadAll(target) == ReadAll(DataPath()), "the copy's data file differs");
        Check(ReadAll(*commentTarget) == ReadAll(CommentPath()), "the copy's comments differ");
        if (!keep)
            Check(QFile::remove(target) && QFile::remove(*commentTarget), "cannot remove the copy");
    }

    // Targets a copy must refuse, leaving every file as it was: the open
    // register's own files by any name, a target whose comments file would be
    // one of them or its own data file, a comments file without its data
    // file, a register held open elsewhere, a pipe and a folder.
    void RefusedCopy(std::uint8_t which) {
        if (m_files.CommentFile->size() > MaxCopiedComments)
            return;
        const QString own = DataPath();
        const QStringList targets{
            own,
            CommentPath(),
            m_dir.filePath("R.DAT"),
            m_dir.filePath("r.cmt2"),
            m_dir.filePath("link.dat"),
            m_dir.filePath("x.cmt"),
            m_dir.filePath("lone.dat"),
            m_dir.filePath("held.dat"),
            m_dir.filePath("pipe.dat"),
            m_dir.filePath("sock.dat"),
            QStringLiteral("a.d"), // too short a name for a register
            QString(),
        };
        const QString target = targets.at(which % targets.size());
        QFile::link(own, m_dir.filePath("link.dat"));
        WriteFile(m_dir.filePath("lone.cmt"), "another register's");
        WriteFile(m_dir.filePath("held.dat"), "");
        WriteFile(m_dir.filePath("held.cmt"), "");
        auto held = OpenRegisterFiles(m_dir.filePath("held.dat"), m_dir.filePath("held.cmt"));
        (void)::mkfifo(QFile::encodeName(m_dir.filePath("pipe.dat")).constData(), 0600);
        const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray socketPath = QFile::encodeName(m_dir.filePath("sock.dat"));
        if (listener >= 0 && socketPath.size() < qsizetype(sizeof(address.sun_path))) {
            std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
            (void)::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
        }
        const QByteArray data = ReadAll(own);
        const QByteArray comments = ReadAll(CommentPath());
        const bool copied = CopyRegister(*m_files.DataFile, *m_files.CommentFile, target).ok();
        Check(!copied, "a copy onto a refused target was made");
        Check(ReadAll(own) == data && ReadAll(CommentPath()) == comments,
              "a refused copy changed the register");
        Check(ReadAll(m_dir.filePath("lone.cmt")) == "another register's",
              "a copy took another register's comments file");
        for (const char* name : {"link.dat", "lone.cmt", "held.dat", "held.cmt", "pipe.dat",
                                 "sock.dat", "R.DAT", "R.cmt"})
            QFile::remove(m_dir.filePath(name));
        if (listener >= 0)
            ::close(listener);
    }

    // Every slot a command wrote holds it; every comment written lies inside
    // the comments file and holds its bytes still.
    void CheckWritten() {
        const qint64 commentsSize = m_files.CommentFile->size();
        for (const auto& [slot, bytes] : m_slots) {
            auto read = ReadSlotBytes(*m_files.DataFile, slot, 1);
            Check(read.ok() && *read == QByteArray(bytes.data(), bytes.size()),
                  "a written slot does not hold what was written");
        }
        for (const auto& [slot, written] : m_comments) {
            const AdressPost post = DecodeSlot(m_slots.at(slot).data());
            if (IsDeletedRecord(post))
                continue;
            const Range r = RangeOf(post.CommentPos, post.CommentLen);
            Check(r.end <= commentsSize, "a live slot's comment reaches past the comments file");
            if (r.first == written.range.first && r.end == written.range.end)
                Check(ReadRange(*m_files.CommentFile, r) == written.bytes,
                      "a written comment's bytes were overwritten");
        }
    }

    struct Written {
        Range range;
        QByteArray bytes;
    };

    QDir m_dir;
    const Input& m_in;
    RegisterFiles m_files;
    qint32 m_slotCount = 0;
    std::vector<Range> m_claimed;         // every range any slot pointed at
    qint64 m_expectedStart = 0;           // of the comment being saved
    std::vector<Range> m_pointed;         // what the slots pointed at before it
    std::map<qint32, SlotBytes> m_slots;  // the slots the commands wrote
    std::map<qint32, Written> m_comments; // the comments they appended
    QByteArray m_dataBefore;
    qint64 m_commentsSizeBefore = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const bool ignored = [] {
        IgnoreFileSizeSignal();
        return true;
    }();
    (void)ignored;
    static QTemporaryDir scratch;
    Check(scratch.isValid(), "no scratch directory");
    const Input in = Split(bytes, size);
    Run(QDir(scratch.path()), in).Go();
    return 0;
}
