// Drives an open register (Register.h) as the window does, on a data file and
// a comments file made of arbitrary bytes, with what a stopped copy leaves
// beside them: the open with its lock and its recovery, listing, saves of new
// and existing slots, appends, deletes, undeletes, copies onto targets of
// every kind, reading comments back, and the list's order and search on the
// names it holds. Some operations meet one failing system call (a sync, hard
// link, rename, read, write, seek, stat, open or lock; see SystemFaults.h), a
// file-size limit, a file moved away while open, or a comments file padded
// to its largest size.
//
// After each operation: a success changed only what it says (the slot saved,
// deleted or undeleted; the comments file only grew) and a failure left both
// files as they were, or cut back whole; a comment written reads back as its
// bytes; the list is in the collator's order and the search agrees with it.
//
// Input: the data file's length and the comments file's length (16 bits each,
// little-endian), a byte choosing what a stopped copy left, their bytes, then
// operations of three bytes and a text: operation, argument, text length,
// text bytes (Windows-1252).
#include "register/Cp1252.h"
#include "register/NameOrder.h"
#include "register/NameSort.h"
#include "register/PlatformFile.h"
#include "register/RecordCodec.h"
#include "register/Register.h"
#include "register/RegisterCopy.h"
#include "register/RegisterFiles.h"
#include "register/SlotLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// After the system headers: it defines some of the functions they declare.
#include "fuzz/SystemFaults.h"

namespace {

[[noreturn]] void Fail(const char* what, const QString& detail = QString()) {
    std::fprintf(stderr, "fuzz_register: %s %s\n", what, qPrintable(detail));
    std::abort();
}

void Check(bool ok, const char* what, const QString& detail = QString()) {
    if (!ok)
        Fail(what, detail);
}

constexpr int MaxOperations = 24;
constexpr qint32 MaxSlots = 400;

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    Check(file.open(QIODevice::ReadOnly), "cannot read a file back", path);
    return file.readAll();
}

std::optional<QByteArray> ReadIfAny(const QString& path) {
    return QFileInfo::exists(path) ? std::optional<QByteArray>(ReadAll(path)) : std::nullopt;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    Check(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(),
          "cannot write the input files", path);
}

struct Input {
    QByteArray data;
    QByteArray comments;
    std::uint8_t leftovers = 0;
    const std::uint8_t* ops = nullptr;
    std::size_t opBytes = 0;
};

Input Split(const std::uint8_t* bytes, std::size_t size) {
    Input in;
    if (size < 5)
        return in;
    std::size_t rest = size - 5;
    const std::size_t dataLength = std::min<std::size_t>(bytes[0] | bytes[1] << 8, rest);
    rest -= dataLength;
    const std::size_t commentsLength = std::min<std::size_t>(bytes[2] | bytes[3] << 8, rest);
    rest -= commentsLength;
    in.leftovers = bytes[4];
    // Whole slots only: a final short slot is rewritten whole by a save,
    // which the model below does not follow.
    const std::size_t whole = dataLength - dataLength % 200;
    in.data = QByteArray(reinterpret_cast<const char*>(bytes + 5), qsizetype(whole));
    in.comments = QByteArray(reinterpret_cast<const char*>(bytes + 5 + dataLength),
                             qsizetype(commentsLength));
    in.ops = bytes + 5 + dataLength + commentsLength;
    in.opBytes = rest;
    return in;
}

const QCollator& Collator() {
    static const QCollator collator = ListCollator();
    return collator;
}

class Run {
public:
    Run(const QDir& dir, const Input& in) : m_dir(dir), m_in(in) {}

    void Go() {
        WriteFile(DataPath(), m_in.data);
        WriteFile(CommentPath(), m_in.comments);
        LeaveStoppedCopy();
        auto opened = Register::Open(DataPath(), CommentPath());
        if (!opened) {
            // Only a data file this program cannot have written is refused;
            // then nothing was made beside it.
            Check(opened.error().fault == FileFault::NotARegister, "an open failed",
                  opened.error().message());
            Clear();
            return;
        }
        m_reg = std::move(*opened);
        CheckUsersFile();
        CheckOpenElsewhere();
        Snapshot();

        std::size_t at = 0;
        for (int n = 0; n < MaxOperations && at + 3 <= m_in.opBytes; ++n) {
            const std::uint8_t op = m_in.ops[at];
            const std::uint8_t arg = m_in.ops[at + 1];
            const std::size_t length =
                std::min<std::size_t>(m_in.ops[at + 2], m_in.opBytes - at - 3);
            const QString text =
                FromCp1252(reinterpret_cast<const char*>(m_in.ops + at + 3), qsizetype(length));
            at += 3 + length;
            Operation(op, arg, text);
            CheckComments();
        }
        m_reg.Close();
        CheckUsersFile();
        Clear();
    }

private:
    QString DataPath() const { return m_dir.filePath(QStringLiteral("r.dat")); }
    QString CommentPath() const { return m_dir.filePath(QStringLiteral("r.cmt")); }

    void Clear() {
        for (const QString& name :
             m_dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            Check(QFile::remove(m_dir.filePath(name)) || QDir(m_dir.filePath(name)).rmdir("."),
                  "cannot clear the scratch directory", name);
    }

    // What a copy onto these names stopped part-way may leave: staged files,
    // a note of the renaming (whether the comments file existed), an undo
    // note, a kept old comments file. Their bytes come from the input. Beside
    // them, a file of the user's named like a note, which must stay as it is.
    void LeaveStoppedCopy() {
        const std::uint8_t which = m_in.leftovers;
        const QString tag = QStringLiteral("adr%1").arg(which >> 6, 16, 16, QLatin1Char('0'));
        const QByteArray some = m_in.comments.left(which & 0x3f);
        if (which & 1)
            WriteFile(DataPath() + ".new-" + tag, m_in.data.left(200 * ((which >> 4) & 3)));
        if (which & 2)
            WriteFile(CommentPath() + ".new-" + tag, some);
        if (which & 4)
            WriteFile(DataPath() + ((which & 0x20) ? ".undo-" : ".copy-") + tag,
                      "Adress Register: two files renamed in together\nr.cmt\nr.dat\n" +
                          tag.toLatin1() +
                          ((which & 0x10) ? "\nfirst existed\n" : "\nfirst new\n"));
        if (which & 8)
            WriteFile(CommentPath() + ".old-" + tag, some);
        WriteFile(UsersFile(), some);
    }
    QString UsersFile() const { return DataPath() + QStringLiteral(".undo-2024"); }
    void CheckUsersFile() {
        Check(ReadAll(UsersFile()) == m_in.comments.left(m_in.leftovers & 0x3f),
              "a file the program did not write was changed or removed");
    }

    // A register open here is open nowhere else for writing; reading it still
    // works and sees the same records.
    void CheckOpenElsewhere() {
        auto second = Register::Open(DataPath(), CommentPath());
        Check(!second, "a register was opened twice for writing");
        auto reading = Register::OpenForReading(DataPath());
        Check(reading.ok(), "a register open for writing cannot be read",
              reading ? QString() : reading.error().message());
        auto mine = m_reg.List();
        auto theirs = reading->List();
        Check(mine.ok() == theirs.ok(), "reading and writing opens list differently");
        if (mine) {
            Check(mine->size() == theirs->size(), "reading and writing opens list differently");
            for (qsizetype i = 0; i < mine->size(); ++i)
                Check(mine->at(i).slot == theirs->at(i).slot &&
                          mine->at(i).text == theirs->at(i).text,
                      "reading and writing opens list differently");
        }
        auto missing = Register::OpenForWriting(m_dir.filePath("none.dat"), false);
        Check(!missing && missing.error().systemError == ENOENT,
              "a missing register was opened without leave to create it");
        Check(!QFileInfo::exists(m_dir.filePath("none.dat")), "a refused open made a file");
        // One file cannot be both; a register without its comments file
        // reads as one without comments.
        const QString same = m_dir.filePath(QStringLiteral("same.dat"));
        Check(!Register::Open(same, same), "one file was opened as both of a register's");
        QFile::remove(same);
        const QString lone = m_dir.filePath(QStringLiteral("lone.dat"));
        // The data file as it was opened: a stopped copy may have put
        // another in place of the input's.
        const QByteArray loneData = ReadAll(DataPath());
        WriteFile(lone, loneData);
        // A part slot at the end reads as zero bytes past it.
        const QByteArray padded = loneData + QByteArray(200, '\0');
        auto alone = Register::OpenForReading(lone);
        Check(alone.ok() && !alone->CommentFile, "a register without comments cannot be read",
              alone ? QString() : alone.error().message());
        for (qint32 slot = 1; slot <= qMin(alone->SlotCount, 8); ++slot) {
            const AdressPost post = DecodeSlot(padded.constData() + qsizetype(slot - 1) * 200);
            const auto bytes = alone->CommentBytes(post);
            Check(bytes.ok() ==
                      (post.CommentPos <= 0 || (post.CommentPos == 1 && post.CommentLen == 0)),
                  "a comment was read from a comments file that is not there");
            Check(!bytes || bytes->isEmpty(), "a missing comments file held a comment");
        }
        alone = Register();
        QFile::remove(lone);
    }

    // Slots no save may use, and an append past the last slot a save can
    // use, are refused before anything is written.
    void OutOfRange(std::uint8_t arg) {
        AdressPost record = Person(QStringLiteral("utanför"), 0);
        const qint32 slot = (arg & 1) ? 0 : MaxSavedSlot + 1 + (arg >> 1);
        Check(!m_reg.Save(slot, record, SavedComment(QStringLiteral("x"))),
              "a save into a slot past the last was made");
        Check(!m_reg.Undelete(m_reg.SlotCount + 1 + (arg >> 1)),
              "a slot past the end was undeleted");
        const qint32 count = m_reg.SlotCount;
        m_reg.SlotCount = MaxSavedSlot - (arg & 1);
        QList<NewRecord> records{{record, "x"}, {record, QByteArray()}};
        Check(!m_reg.AppendNew(records), "an append past the last slot was made");
        m_reg.SlotCount = count;
        AfterWrite(Expected<void>(FileError{}), 0, {}, {});
    }

    void Snapshot() {
        m_data = ReadAll(DataPath());
        m_comments = ReadAll(CommentPath());
    }

    qint32 SlotFrom(std::uint8_t arg) const {
        return m_reg.SlotCount ? arg % m_reg.SlotCount + 1 : 0;
    }

    AdressPost Person(const QString& text, qint32 n) const {
        AdressPost post;
        post.EfterNamn = text.left(20);
        post.FörNamn = text.mid(20, 15);
        post.Tel = QString::number(n);
        return post;
    }

    void Operation(std::uint8_t op, std::uint8_t arg, const QString& text) {
        switch (op % 12) {
        case 0:
            if (m_reg.SlotCount < MaxSlots)
                Save(m_reg.SlotCount + 1, text, OneFault(arg));
            break;
        case 1:
            if (m_reg.SlotCount > 0 && op / 12 % 2 == 1)
                SaveStored(SlotFrom(arg), arg, text, OneFault(op / 24));
            else if (m_reg.SlotCount > 0)
                Save(SlotFrom(arg), text, OneFault(arg >> 4));
            break;
        case 2:
            if (m_reg.SlotCount + 3 <= MaxSlots)
                Append(arg % 3 + 1, text, OneFault(arg >> 2));
            break;
        case 3:
            if (m_reg.SlotCount > 0)
                Delete(SlotFrom(arg), OneFault(op / 12));
            break;
        case 4:
            if (m_reg.SlotCount > 0)
                Undelete(SlotFrom(arg), OneFault(op / 12));
            break;
        case 5:
            Copy(arg);
            break;
        case 6:
            Limited(arg, text);
            break;
        case 7:
            Moved(arg, text);
            break;
        case 8:
            ListAndOrder(text, OneFault(op / 12));
            break;
        case 9:
            Reopen(OneFault(arg));
            break;
        case 10:
            OutOfRange(arg);
            break;
        case 11:
            Full(arg, text);
            break;
        }
    }

    // A success changed only the slots, and appended to the comments file; a
    // failure left the data file as it was and the comments before it. A save whose last sync
    // failed may also have left the save whole: the slot was written, only its sync to the disk
    // failed (syncFailed).
    void AfterWrite(const Expected<void>& result, qint32 firstSlot, const QList<AdressPost>& saved,
                    const QList<QByteArray>& commentBytes, bool syncFailed = false) {
        const QByteArray data = ReadAll(DataPath());
        const QByteArray comments = ReadAll(CommentPath());
        // A single save whose slot write failed keeps the comment it wrote
        // first, at the end, where no slot points.
        if (!result && data == m_data && comments.startsWith(m_comments)) {
            m_comments = comments;
            return;
        }
        Check(result.ok() || syncFailed, "a failed save changed the register",
              QStringLiteral("data %1, comments %2 -> %3")
                  .arg(data == m_data ? "same" : "changed")
                  .arg(m_comments.size())
                  .arg(comments.size()));
        Check(comments.startsWith(m_comments), "a save changed comments already stored");
        QByteArray expected = m_data;
        for (qsizetype i = 0; i < saved.size(); ++i) {
            const qint32 slot = firstSlot + qint32(i);
            const SlotBytes bytes = EncodeSlot(saved[i]);
            const QByteArray slotBytes(bytes.data(), qsizetype(bytes.size()));
            const qsizetype offset = qsizetype(slot - 1) * 200;
            if (expected.size() < offset + 200)
                expected.resize(offset + 200, '\0');
            expected.replace(offset, 200, slotBytes);
            if (!commentBytes[i].isEmpty()) {
                Check(saved[i].CommentPos - 1 >= m_comments.size(),
                      "a new comment was written over stored ones");
                m_written[slot] = commentBytes[i];
            } else {
                m_written.erase(slot);
            }
        }
        Check(data == expected, "a save did not land where it says");
        m_data = data;
        m_comments = comments;
        // The register counts what the data file holds.
        if (!result)
            Check(m_reg.Recount().ok(), "cannot count the slots again");
    }

    void Save(qint32 slot, const QString& text, Faults faults) {
        AdressPost record = Person(text, slot);
        g_faults = faults;
        const auto saved = m_reg.Save(slot, record, SavedComment(text));
        g_faults = {};
        if (!saved && NoFault(faults))
            Fail("a save failed", saved.error().message());
        AfterWrite(saved, slot, {record}, {ToCp1252(text)}, faults.syncs != 0);
    }

    // A save that keeps a stored comment (as the window saves a record whose
    // comment was not edited): the slot's own pointer is kept as it is,
    // another one's comment is copied to the end, and one that lies outside
    // the comments file is refused.
    void SaveStored(qint32 slot, std::uint8_t arg, const QString& text, Faults faults) {
        const AdressPost current = DecodeSlot(m_data.constData() + qsizetype(slot - 1) * 200);
        const qint32 pos = (arg & 2) ? current.CommentPos : qint32(arg >> 2) - 8;
        const qint32 len = (arg & 2) ? current.CommentLen : text.size() - 4;
        AdressPost record = Person(text, slot);
        g_faults = faults;
        const auto saved = m_reg.Save(slot, record, SavedComment::Stored(pos, len));
        g_faults = {};
        const bool kept = pos > 0 && pos == current.CommentPos && len == current.CommentLen;
        const bool inside = len >= 0 && qint64(pos) - 1 + len <= m_comments.size();
        if (!saved && NoFault(faults))
            Check(!kept && pos > 0 && !inside, "a save of a stored comment failed",
                  saved.error().message());
        // Kept unless a fault kept the slot from being read: then copied.
        if (saved && NoFault(faults) && kept)
            Check(record.CommentPos == pos && record.CommentLen == len,
                  "a save moved a comment it keeps");
        const bool copied = pos > 0 && record.CommentPos != pos;
        if (saved && copied)
            Check(inside, "a comment outside the comments file was copied");
        const QByteArray bytes =
            copied && inside && len > 0 ? m_comments.mid(pos - 1, len) : QByteArray();
        AfterWrite(saved, slot, {record}, {bytes}, faults.syncs != 0);
    }

    void Append(int count, const QString& text, Faults faults) {
        QList<NewRecord> records;
        for (int i = 0; i < count; ++i)
            records.append({Person(text.mid(i), i), ToCp1252(text.mid(i * 7))});
        const qint32 first = m_reg.SlotCount + 1;
        const qint32 countBefore = m_reg.SlotCount;
        g_faults = faults;
        const auto appended = m_reg.AppendNew(records);
        g_faults = {};
        if (!appended && NoFault(faults))
            Fail("an append failed", appended.error().message());
        Check(m_reg.SlotCount == countBefore + (appended ? count : 0),
              "the slot count is out of step with an append");
        QList<AdressPost> posts;
        QList<QByteArray> bytes;
        for (const NewRecord& r : records) {
            posts.append(r.record);
            bytes.append(r.comment);
        }
        AfterWrite(appended, first, posts, bytes, faults.syncs != 0);
    }

    // A delete that meets a fault fails and leaves the slot as it was, or
    // (only its sync failed) deleted.
    void Delete(qint32 slot, Faults faults) {
        AdressPost before = DecodeSlot(m_data.constData() + qsizetype(slot - 1) * 200);
        g_faults = faults;
        const auto deleted = m_reg.Delete(slot, before);
        g_faults = {};
        Check(deleted.ok() || !NoFault(faults), "a delete failed",
              deleted ? QString() : deleted.error().message());
        const QByteArray data = ReadAll(DataPath());
        if (!deleted && data == m_data) {
            Check(ReadAll(CommentPath()) == m_comments, "a failed delete changed the comments");
            return;
        }
        Check(deleted.ok() || faults.syncs != 0, "a failed delete changed the data file");
        const AdressPost after = DecodeSlot(data.constData() + qsizetype(slot - 1) * 200);
        Check(IsDeletedRecord(after), "a deleted slot is live");
        Check(after.CommentPos == before.CommentPos && after.CommentLen == before.CommentLen,
              "a delete moved the slot's comment");
        OnlySlotChanged(data, slot);
        Check(ReadAll(CommentPath()) == m_comments, "a delete changed the comments file");
        m_data = data;
    }

    void Undelete(qint32 slot, Faults faults) {
        const AdressPost before = DecodeSlot(m_data.constData() + qsizetype(slot - 1) * 200);
        g_faults = faults;
        const auto undeleted = m_reg.Undelete(slot);
        g_faults = {};
        const QByteArray data = ReadAll(DataPath());
        Check(ReadAll(CommentPath()) == m_comments, "an undelete changed the comments file");
        if (!undeleted && !NoFault(faults)) {
            // As it was, or (only its sync failed) undeleted.
            if (data == m_data)
                return;
            Check(faults.syncs != 0, "a failed undelete changed the data file");
        } else if (!undeleted) {
            Check(!IsDeletedRecord(before), "a deleted record could not be undeleted",
                  undeleted.error().message());
            Check(data == m_data, "a refused undelete changed the data file");
            return;
        }
        Check(IsDeletedRecord(before), "a live record was undeleted");
        const AdressPost after = DecodeSlot(data.constData() + qsizetype(slot - 1) * 200);
        Check(!IsDeletedRecord(after), "an undeleted record is still deleted");
        const qsizetype offset = qsizetype(slot - 1) * 200;
        QByteArray expected = m_data.mid(offset, 200);
        expected.replace(SlotLayout::DeletedOffset, 2,
                         data.mid(offset + SlotLayout::DeletedOffset, 2));
        Check(data.mid(offset, 200) == expected, "an undelete changed more than the Deleted field");
        OnlySlotChanged(data, slot);
        m_data = data;
    }

    void OnlySlotChanged(const QByteArray& data, qint32 slot) {
        const qsizetype offset = qsizetype(slot - 1) * 200;
        Check(data.size() == m_data.size() && data.left(offset) == m_data.left(offset) &&
                  data.mid(offset + 200) == m_data.mid(offset + 200),
              "a change of one slot changed another");
    }

    // Copies onto a new name, onto an earlier copy, and onto targets that
    // must be refused: the register's own files, a folder, a pipe, a
    // register held open. One sync, link or rename may fail on the way.
    void Copy(std::uint8_t arg) {
        const QString target = [&] {
            switch (arg % 6) {
            case 0:
            case 1:
                return m_dir.filePath(QStringLiteral("kopia.dat"));
            case 2:
                return DataPath();
            case 3:
                QDir(m_dir).mkdir(QStringLiteral("folder.dat"));
                return m_dir.filePath(QStringLiteral("folder.dat"));
            case 4:
                (void)::mkfifo(QFile::encodeName(m_dir.filePath("pipe.dat")).constData(), 0600);
                return m_dir.filePath(QStringLiteral("pipe.dat"));
            default:
                return m_dir.filePath(QStringLiteral("held.dat"));
            }
        }();
        const bool refused = arg % 6 >= 2;
        std::optional<Register> held;
        if (arg % 6 == 5) {
            auto opened = Register::Open(target, m_dir.filePath("held.cmt"));
            Check(opened.ok(), "cannot open a second register");
            held = std::move(*opened);
        }
        const auto commentTarget = CopyCommentPath(target);
        Check(commentTarget.ok(), "no comments path for a copy");
        // A folder or a pipe is not read: it would block or fail.
        const auto dataBefore = refused ? std::nullopt : ReadIfAny(target);
        const auto commentsBefore = ReadIfAny(*commentTarget);
        const int faults = refused ? 0 : arg >> 3;
        g_faults = OneFault(faults);
        const auto copied = m_reg.CopyTo(target);
        g_faults = {};
        Check(ReadAll(DataPath()) == m_data && ReadAll(CommentPath()) == m_comments,
              "a copy changed the register");
        Check(m_dir.entryList({QStringLiteral("kopia.*-*")}, QDir::Files | QDir::Hidden).isEmpty(),
              "a copy left a temporary file");
        if (refused) {
            Check(!copied, "a copy onto a refused target was made", target);
            if (arg % 6 != 2) {
                Check(ReadIfAny(*commentTarget) == commentsBefore,
                      "a refused copy changed a comments file");
                QFile::remove(*commentTarget);
            }
            held.reset();
            QFile::remove(m_dir.filePath("pipe.dat"));
            QFile::remove(m_dir.filePath("held.dat"));
            QDir(m_dir.filePath("folder.dat")).removeRecursively();
            return;
        }
        const bool whole = ReadIfAny(target) == m_data && ReadIfAny(*commentTarget) == m_comments;
        if (!copied) {
            Check(faults != 0, "a copy failed", copied.error().message());
            const bool asBefore =
                ReadIfAny(target) == dataBefore && ReadIfAny(*commentTarget) == commentsBefore;
            Check(asBefore || whole, "a failed copy changed its targets");
        } else {
            Check(whole, "a copy differs from the register");
        }
        if (arg % 6 == 0) {
            QFile::remove(target);
            QFile::remove(*commentTarget);
        }
    }

    // A save or an append under a file-size limit a few bytes past the
    // larger file: it succeeds whole or fails, leaving both files as they
    // were.
    void Limited(std::uint8_t arg, const QString& text) {
        if (m_reg.SlotCount + 2 > MaxSlots)
            return;
        const qint64 limit = qMax(m_data.size(), m_comments.size()) + (arg >> 1) * 4;
        const qint32 first = m_reg.SlotCount + 1;
        Expected<void> result;
        QList<AdressPost> posts;
        QList<QByteArray> bytes;
        {
            SizeLimit lowered(limit);
            if (arg & 1) {
                AdressPost record = Person(text, first);
                result = m_reg.Save(first, record, SavedComment(text));
                posts = {record};
                bytes = {ToCp1252(text)};
            } else {
                QList<NewRecord> records{{Person(text, 1), ToCp1252(text)},
                                         {Person(text, 2), ToCp1252(text.left(3))}};
                result = m_reg.AppendNew(records);
                for (const NewRecord& r : records) {
                    posts.append(r.record);
                    bytes.append(r.comment);
                }
            }
        }
        if (!result)
            Check(m_reg.SlotCount == first - 1, "a failed save counted its slots");
        AfterWrite(result, first, posts, bytes);
    }

    // One of the files moved away while open: a save must not land in the
    // file that is no longer the register's, and is refused as gone.
    void Moved(std::uint8_t arg, const QString& text) {
        if (m_reg.SlotCount + 1 > MaxSlots)
            return;
        const QString path = (arg & 1) ? CommentPath() : DataPath();
        const QString away = m_dir.filePath(QStringLiteral("away"));
        Check(QFile::rename(path, away), "cannot move a file away");
        // Something else now stands at the path, or nothing.
        if (arg & 2)
            WriteFile(path, QByteArray());
        AdressPost record = Person(text, 0);
        const qint32 slot =
            (arg & 4) || m_reg.SlotCount == 0 ? m_reg.SlotCount + 1 : SlotFrom(arg >> 3);
        // A delete needs only the data file.
        const bool deleting = !(arg & 1) && slot <= m_reg.SlotCount && (arg & 8);
        QList<NewRecord> appended{{record, ToCp1252(text)}};
        const auto saved = deleting     ? m_reg.Delete(slot, record)
                           : (arg & 16) ? m_reg.AppendNew(appended)
                                        : m_reg.Save(slot, record, SavedComment(text));
        Check(!saved && saved.error().fault == FileFault::Gone,
              "a write into a file moved away was not refused as gone");
        if (arg & 2)
            Check(ReadAll(path).isEmpty(), "a save wrote into the file now at the path");
        QFile::remove(path);
        Check(QFile::rename(away, path), "cannot move a file back");
        AfterWrite(saved, slot, {}, {});
    }

    // The list in the collator's order, its comments readable, and the
    // search's bounds around what begins with the text.
    // A list that meets a fault may fail, and then changes nothing.
    void ListAndOrder(const QString& typed, Faults faults) {
        g_faults = faults;
        auto listed = m_reg.List();
        g_faults = {};
        if (!listed && !NoFault(faults)) {
            Check(ReadAll(DataPath()) == m_data && ReadAll(CommentPath()) == m_comments,
                  "a failed list changed the register");
            return;
        }
        Check(listed.ok(), "a register that opened cannot be listed",
              listed ? QString() : listed.error().message());
        QList<QString> texts;
        for (const LiveEntry& entry : *listed) {
            texts.append(entry.text);
            const AdressPost post =
                DecodeSlot(m_data.constData() + qsizetype(entry.slot - 1) * 200);
            const auto bytes = m_reg.CommentBytes(post);
            const auto text = m_reg.Comment(post);
            Check(bytes.ok() == text.ok(), "a comment reads as bytes but not as text");
            if (auto it = m_written.find(entry.slot); it != m_written.end()) {
                Check(bytes.ok() && *bytes == it->second, "a written comment does not read back");
                Check(*text == FromCp1252(it->second), "a written comment reads as other text");
            }
        }
        texts.append(typed);
        texts.append(typed.toUpper());
        std::vector<qsizetype> order(std::size_t(texts.size()));
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = qsizetype(i);
        const QCollator& collator = Collator();
        SortIndicesByName(order, texts, CollatorLike(collator));
        for (std::size_t i = 1; i < order.size(); ++i)
            Check(!NameIndexLess(collator, texts, order[i], order[i - 1]),
                  "the names are out of order");
        // Those at the bounds form one run in the order, and every name that
        // begins with the text lies in it.
        const NameBeginning beginning(typed);
        int phase = 1; // > 0 before the run, 0 in it, < 0 past it
        for (const qsizetype i : order) {
            const int c = CompareBeginning(collator, texts[i], beginning);
            const int sign = c > 0 ? 1 : c < 0 ? -1 : 0;
            Check(sign <= phase, "the search's bounds do not follow the list's order",
                  texts[i] + " / " + typed);
            phase = sign;
            if (NameBeginsWith(collator, texts[i], typed))
                Check(sign == 0, "a name that begins with the text lies outside its bounds",
                      texts[i] + " / " + typed);
        }
        Check(NameBeginsWith(collator, typed, typed), "a text does not begin with itself", typed);
    }

    // Closed and opened again, as the window does on another register and
    // back: the lock goes with the close, and the files are as left.
    // An open that meets a fault fails, changes nothing and leaves nothing
    // beside the files; the next open works.
    void Reopen(Faults faults) {
        m_reg.Close();
        g_faults = faults;
        auto opened = Register::Open(DataPath(), CommentPath());
        g_faults = {};
        if (!opened) {
            Check(!NoFault(faults), "a register just closed cannot be opened again",
                  opened.error().message());
            Check(ReadAll(DataPath()) == m_data && ReadAll(CommentPath()) == m_comments,
                  "a failed open changed the register");
            opened = Register::Open(DataPath(), CommentPath());
        }
        Check(opened.ok(), "a register just closed cannot be opened again",
              opened ? QString() : opened.error().message());
        m_reg = std::move(*opened);
        Check(ReadAll(DataPath()) == m_data && ReadAll(CommentPath()) == m_comments,
              "closing and opening changed the register");
    }

    // A comments file padded (sparse) to just under the largest size a
    // comments file can have: a save or an append of a comment that does not
    // fit is refused as full, and neither file changes.
    void Full(std::uint8_t arg, const QString& text) {
        if (m_reg.SlotCount + 1 > MaxSlots)
            return;
        constexpr qint64 Max32 = std::numeric_limits<qint32>::max();
        const qint64 size = Max32 - (arg & 3);
        QFile padded(CommentPath());
        Check(padded.open(QIODevice::ReadWrite) && padded.resize(size),
              "cannot pad the comments file");
        // A new comment's position, the length + 1, must fit 32 bits.
        Check(CommentFileLength(*m_reg.CommentFile).ok() == (size < Max32),
              "the comments file's length is misjudged at its largest");
        // Longer than the room left.
        const QString comment = text + QStringLiteral("full");
        Expected<void> result;
        if (arg & 4) {
            AdressPost record = Person(text, 0);
            const qint32 slot =
                (arg & 8) && m_reg.SlotCount > 0 ? SlotFrom(arg >> 4) : m_reg.SlotCount + 1;
            result = m_reg.Save(slot, record, SavedComment(comment));
        } else {
            QList<NewRecord> records{{Person(text, 1), ToCp1252(text.left(1))},
                                     {Person(text, 2), ToCp1252(comment)}};
            result = m_reg.AppendNew(records);
        }
        Check(!result && result.error().fault == FileFault::CommentsFull,
              "a comment past the largest comments file was not refused as full");
        Check(padded.size() == size, "a refused comment changed the comments file");
        Check(padded.resize(m_comments.size()), "cannot cut the comments file back");
        padded.close();
        AfterWrite(result, 0, {}, {});
    }

    // Every comment written still reads back from the comments file.
    void CheckComments() {
        for (const auto& [slot, bytes] : m_written) {
            const AdressPost post = DecodeSlot(m_data.constData() + qsizetype(slot - 1) * 200);
            const auto read = m_reg.CommentBytes(post);
            Check(read.ok() && *read == bytes, "a written comment was lost");
        }
    }

    QDir m_dir;
    const Input& m_in;
    Register m_reg;
    QByteArray m_data;                      // the data file as it must be now
    QByteArray m_comments;                  // the comments file as it must be now
    std::map<qint32, QByteArray> m_written; // the comments saved, by slot
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    IgnoreFileSizeSignal();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static QTemporaryDir scratch;
    Check(scratch.isValid(), "no scratch directory");
    const Input in = Split(bytes, size);
    Run(QDir(scratch.path()), in).Go();
    return 0;
}
