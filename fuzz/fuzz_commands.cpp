// Runs the tool's whole commands (export, import, check, compact, undelete,
// show, list, search), through the tool's own entry point, on a register made
// of arbitrary bytes, and checks the register after each: every record that
// was live before is still there byte for byte with its comment; the comments
// file only grew; a deleted slot changed only by undelete, only in its
// Deleted field; check passes where it passed before; and a compacted copy
// holds every live record with its comment. Outputs aimed at the register's
// own files, at another register's or at one held open are among the
// commands, and must change nothing.
//
// Input: see CommandsInput.h.
#include "fuzz/CommandsInput.h"
#include "register/PlatformFile.h"
#include "register/RecordCodec.h"
#include "register/RegisterFiles.h"
#include "register/SlotLayout.h"
#include "tool/Tool.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

// After the system headers: it defines some of the functions they declare.
#include "fuzz/SystemFaults.h"

namespace {

[[noreturn]] void Fail(const char* what, const QString& detail = QString()) {
    std::fprintf(stderr, "fuzz_commands: %s %s\n", what, qPrintable(detail));
    std::abort();
}

void Check(bool ok, const char* what, const QString& detail = QString()) {
    if (!ok)
        Fail(what, detail);
}

constexpr int MaxCommands = 12;

// Temporary files beside target (see StagedFile).
QStringList StagedBeside(const QString& target) {
    const QFileInfo info(target);
    return info.absoluteDir().entryList({info.fileName() + QStringLiteral(".new-*")},
                                        QDir::Files | QDir::Hidden | QDir::CaseSensitive);
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    Check(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(),
          "cannot write an input file", path);
}

struct Result {
    int status = -1;
    QByteArray err;
};

// Output that is only counted: an export of a few thousand records need not
// be held.
class Discard : public QIODevice {
protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override { return size; }
};

// The faults the next command run meets (see OneFault): set for the tool's
// own calls only, not for this target's reads of the files around them.
Faults g_pending;

Result Adress(const QStringList& arguments) {
    Discard out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    Result r;
    g_faults = g_pending;
    g_pending = {};
    r.status = RunAdress(arguments, out, err, QString());
    g_faults = {};
    r.err = err.data();
    Check(r.status >= 0 && r.status <= 2, "an exit status outside 0, 1, 2");
    return r;
}

// A live slot as it was at the start: its bytes and its comment's bytes
// (when the comment lay inside the comments file).
struct Live {
    QByteArray slot;
    std::optional<QByteArray> comment;
};

// The first bytes of a file: a command may have padded a comments file far
// out (sparse), which is not read whole here either.
QByteArray ReadStart(const QString& path, qint64 size) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(size);
}

std::optional<QByteArray> CommentIn(const QString& comments, const char* slot) {
    const AdressPost record = DecodeSlot(slot);
    if (record.CommentPos <= 0 || record.CommentLen < 0)
        return std::nullopt;
    const qint64 first = qint64(record.CommentPos) - 1;
    QFile file(comments);
    if (record.CommentLen > (1 << 20) || !file.open(QIODevice::ReadOnly) ||
        first + record.CommentLen > file.size() || !file.seek(first))
        return std::nullopt;
    return file.read(record.CommentLen);
}

// The data file's slots, the last one zero-filled as the register reads it.
QByteArray PaddedSlots(const QByteArray& data) {
    const qint64 count = SlotCountForLength(data.size());
    QByteArray all = data.left(count * SlotLayout::SlotSize);
    all.append(QByteArray(count * SlotLayout::SlotSize - all.size(), '\0'));
    return all;
}

std::map<qint32, Live> LiveSlots(const QByteArray& data, const QString& comments) {
    std::map<qint32, Live> live;
    const QByteArray all = PaddedSlots(data);
    for (qint32 n = 1; qsizetype(n) * SlotLayout::SlotSize <= all.size(); ++n) {
        const char* slot = all.constData() + qsizetype(n - 1) * SlotLayout::SlotSize;
        if (!IsDeletedSlot(slot))
            live[n] = {QByteArray(slot, SlotLayout::SlotSize), CommentIn(comments, slot)};
    }
    return live;
}

// An import carries every byte of its input into the register, the five that
// Windows-1252 leaves undefined too, and `check` reports those: a check that
// fails where new slots hold such bytes is not the commands' fault.
bool NewSlotsHoldUndefinedBytes(const QByteArray& data, qsizetype from, const QString& comments) {
    const auto undefined = [](const QByteArray& bytes) {
        return std::any_of(bytes.cbegin(), bytes.cend(), [](char c) {
            const auto b = static_cast<unsigned char>(c);
            return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        });
    };
    for (qsizetype at = from; at + SlotLayout::SlotSize <= data.size();
         at += SlotLayout::SlotSize) {
        const char* slot = data.constData() + at;
        const auto comment = CommentIn(comments, slot);
        if (undefined(QByteArray(slot, SlotLayout::DeletedOffset)) ||
            (comment && undefined(*comment)))
            return true;
    }
    return false;
}

struct Register {
    QString data;
    QString comments;
};

class Run {
public:
    explicit Run(const QDir& dir)
        : m_dir(dir), m_reg{dir.filePath("R.dat"), dir.filePath("R.cmt")} {}

    void Start(const CommandsInput& input) {
        for (const QString& name : m_dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
            m_dir.remove(name);
        WriteFile(m_reg.data, input.data);
        if (!input.comments.isEmpty() || input.data.size() % 2 == 0)
            WriteFile(m_reg.comments, input.comments);
        // Another register beside it, whose files no output may take.
        WriteFile(m_dir.filePath("O.dat"), QByteArray(200, '\0'));
        WriteFile(m_dir.filePath("O.cmt"), "o");
        WriteFile(m_dir.filePath("in.txt"), input.importFile);
        m_data = input.data;
        m_comments = ReadAll(m_reg.comments);
        m_live = LiveSlots(m_data, m_reg.comments);
        m_checked = Adress({"check", m_reg.data}).status == 0;
    }

    void Command(unsigned char which, unsigned char arg) {
        const QString& data = m_reg.data;
        const QString format = arg & 1 ? QStringLiteral("csv") : QStringLiteral("vcard");
        const QString listFormat = QStringList{"plain", "tsv", "json"}.at((arg >> 1) % 3);
        const qint32 slot = qint32(arg % 8) + 1;
        // Only around the commands that write (export -o, import, undelete,
        // compact).
        const int command = which % 16;
        const bool writes = command == 4 || command == 5 || command == 6 || command == 8;
        if (m_sizeLimit && writes) {
            m_limit = std::make_unique<SizeLimit>(m_sizeLimit);
            m_sizeLimit = 0;
        }
        if (writes) {
            g_pending = m_faults;
            m_faults = {};
        }
        switch (command) {
        case 0:
            Adress(arg & 8 ? QStringList{"list", "--format", listFormat, "--deleted", data}
                           : QStringList{"list", "--format", listFormat, data});
            break;
        case 1: {
            const QStringList texts{"", "a", "B", "berg, a", "Å", "ö", " e", "é", "z, ", "?"};
            Adress({"search", "--format", listFormat, texts.at(arg % texts.size()), data});
            break;
        }
        case 2:
            Adress({"show", QString::number(slot), data});
            break;
        case 3:
            Adress({"export", "--format", format, data});
            break;
        case 4:
            ExportTo(format, arg >> 1);
            break;
        case 5:
            Import(format, arg & 2);
            break;
        case 6:
            Undelete(slot);
            break;
        case 7:
            Adress({"check", data});
            break;
        case 8:
            Compact(arg);
            break;
        case 9:
            // As a window: the register held open, with its lock, or let go.
            if (m_held)
                m_held.reset();
            else
                Hold();
            break;
        case 10:
            Adress({"show", QString::number(int(arg) * 97 + 1), data});
            break;
        case 11:
            Grow(arg);
            break;
        case 12:
            // The next command's writes fail past this size, as on a full
            // disk (the file-size limit, with its signal ignored).
            m_sizeLimit = qint64(arg) * 61 + 1;
            break;
        case 13:
            Misused(arg);
            break;
        case 14:
            LeaveStoppedCompact();
            break;
        case 15:
            // The next writing command meets one failing sync, hard link or
            // rename.
            m_faults = OneFault(arg);
            break;
        }
        g_pending = {};
        m_limit.reset();
        Verify();
    }

private:
    // The register's whole slots repeated to about arg * 8 of them: a
    // listing reads slots in chunks of thousands, and only a register that
    // large spans several. Not a command: what follows is judged against it.
    void Grow(unsigned char arg) {
        m_held.reset();
        const QByteArray now = ReadAll(m_reg.data);
        const QByteArray whole = now.left(now.size() / 200 * 200);
        if (whole.isEmpty())
            return;
        QByteArray grown = whole;
        // 255: past the 4096 names that the sort splits between two threads.
        const qsizetype wanted = arg == 255 ? 5600 : qsizetype(arg) * 8;
        while (grown.size() < wanted * 200)
            grown += whole;
        WriteFile(m_reg.data, grown);
        m_data = grown;
        m_undeleted.clear();
        m_live = LiveSlots(m_data, m_reg.comments);
        m_checked = Adress({"check", m_reg.data}).status == 0;
    }

    // Wrong usage, missing files and files of the wrong kind: refused, with
    // nothing changed (Verify checks that).
    void Misused(unsigned char arg) {
        const QString missing = m_dir.filePath("missing.dat");
        const QString folder = m_dir.path();
        const QString nowhere = m_dir.filePath("nowhere/N.dat");
        // More slots than a register can count (sparse: no room is taken).
        const QString huge = m_dir.filePath("huge.dat");
        if (!QFileInfo::exists(huge)) {
            QFile file(huge);
            Check(file.open(QIODevice::WriteOnly) &&
                      file.resize(qint64(SlotLayout::SlotSize) << 31),
                  "cannot make a sparse file");
        }
        const QList<QStringList> uses{
            {"--help"},
            {"frob"},
            {},
            {"list", "--frob"},
            {"list", "--format", "xml", m_reg.data},
            {"show", "0", m_reg.data},
            {"show", "x", m_reg.data},
            {"export", m_reg.data},
            {"export", "--format", "ldif", m_reg.data},
            {"compact", m_reg.data},
            {"import", "--help"},
            {"check", "a", "b", "c"},
            {"check", missing},
            {"undelete", "1", missing},
            {"import", "--format", "csv", missing, m_reg.data},
            {"import", "--format", "vcard", folder, m_reg.data},
            {"list", folder},
            {"show", "1", "/dev/null"},
            {"search", "a", missing},
            {"export", "--format", "csv", "-o", folder, m_reg.data},
            {"list", "--deleted", missing},
            {"compact", "-o", nowhere, m_reg.data},
            {"export", "--format", "csv", "-o", nowhere, m_reg.data},
            {"compact", "-o", "a.d", m_reg.data},
            {"show", "1", missing},
            {"export", "--format", "vcard", missing},
            {"compact", "-o", m_dir.filePath("M.dat"), missing},
            {"undelete", "99999", m_reg.data},
            {"check", huge},
            {"list", huge},
            {"search", "a", huge},
            {"show", "1", huge},
            {"export", "--format", "csv", huge},
            {"compact", "-o", m_dir.filePath("M.dat"), huge},
            {"undelete", "1", huge},
            {"import", "--format", "csv", m_dir.filePath("in.txt"), huge},
            // Too short a name for a register to have a comments file.
            {"list", "a.d"},
            {"import", "--format", "csv", m_dir.filePath("in.txt"), "a.d"},
        };
        const Result r = Adress(uses.at(arg % uses.size()));
        Check(r.status != 0 || arg % uses.size() < 2 || arg % uses.size() == 10,
              "a misuse was not refused");
    }

    void Hold() {
        auto files = OpenRegisterFiles(m_reg.data, m_reg.comments);
        if (files) {
            // Opening creates a missing comments file, empty, as the
            // window's open does.
            m_held = std::make_unique<RegisterFiles>(std::move(*files));
        }
    }

    void ExportTo(const QString& format, int target) {
        // Outputs that are a register's files, or beside them.
        const QStringList names{"out.vcf", "R.dat", "R.cmt", "r.CMT",  "O.dat",
                                "O.cmt",   "link",  "hard",  "in.txt", "/dev/null"};
        const QString name = names.at(target % names.size());
        if (name == u"link")
            QFile::link(m_reg.data, m_dir.filePath("link"));
        if (name == u"hard")
            (void)::link(QFile::encodeName(m_reg.comments).constData(),
                         QFile::encodeName(m_dir.filePath("hard")).constData());
        const QString path = name.startsWith(u'/') ? name : m_dir.filePath(name);
        const QByteArray otherData = ReadAll(m_dir.filePath("O.dat"));
        const QByteArray otherComments = ReadAll(m_dir.filePath("O.cmt"));
        const QByteArray earlier = ReadAll(path);
        const Result r = Adress({"export", "--format", format, "-o", path, m_reg.data});
        const bool mayWrite = name == u"out.vcf" || name == u"in.txt";
        if (mayWrite) {
            Check(StagedBeside(path).isEmpty(), "an export left a temporary file", name);
            // Failed: the earlier file as it was, or the new one whole (only
            // its folder's sync failed).
            if (r.status != 0 && ReadAll(path) != earlier) {
                m_limit.reset();
                const QString whole = m_dir.filePath("whole.out");
                (void)Adress({"export", "--format", format, "-o", whole, m_reg.data});
                // A read fault can hide what the file is from the first look
                // at it; then the whole export is one that refuses it.
                Check(!QFileInfo::exists(whole) || ReadAll(path) == ReadAll(whole),
                      "a failed export left a part of a file", name);
                QFile::remove(whole);
            }
        }
        Check(mayWrite || r.status == 1, "an export onto a register's file was not refused", name);
        Check(ReadAll(m_dir.filePath("O.dat")) == otherData &&
                  ReadAll(m_dir.filePath("O.cmt")) == otherComments,
              "an export changed another register");
    }

    void Import(const QString& format, bool dryRun) {
        QStringList args{"import", "--format", format};
        if (dryRun)
            args << "--dry-run";
        const QByteArray data = ReadAll(m_reg.data);
        const QByteArray comments = ReadStart(m_reg.comments, 1 << 20);
        const qint64 commentsSize = QFileInfo(m_reg.comments).size();
        const Result r = Adress(args << m_dir.filePath("in.txt") << m_reg.data);
        // An import stopped part-way keeps the people it saved; Verify
        // checks that they were added whole.
        if (m_held || dryRun) {
            Check(!m_held || dryRun || r.status != 0,
                  "an import into a register held open was not refused");
            Check(ReadAll(m_reg.data) == data, "a refused or dry-run import changed the data");
            Check(ReadStart(m_reg.comments, 1 << 20) == comments &&
                      QFileInfo(m_reg.comments).size() == commentsSize,
                  "a refused or dry-run import changed the comments");
        }
    }

    void Undelete(qint32 slot) {
        const qsizetype at = qsizetype(slot - 1) * SlotLayout::SlotSize;
        const auto deleted = [&] {
            const QByteArray all = PaddedSlots(ReadAll(m_reg.data));
            return at + SlotLayout::SlotSize <= all.size() && IsDeletedSlot(all.constData() + at);
        };
        const bool wasDeleted = deleted();
        const Result r = Adress({"undelete", QString::number(slot), m_reg.data});
        Check(r.status != 0 || !m_held, "an undelete in a register held open was not refused");
        // Also one whose sync failed: the slot was written, though the
        // command could not make it durable and said so.
        if (r.status == 0 || (wasDeleted && !deleted())) {
            // A record made live again may hold what check reports.
            m_undeleted[slot] = true;
            m_checked = Adress({"check", m_reg.data}).status == 0;
        }
    }

    // What a compact stopped between linking in its two files leaves for the
    // next compact: the comments file linked in, its temporary name still
    // beside it, and the data file's temporary.
    void LeaveStoppedCompact() {
        const QString comments = m_dir.filePath(QStringLiteral("N%1.cmt").arg(m_compacts));
        const QString tag = QStringLiteral(".new-adr%1").arg(m_compacts, 16, 16, QLatin1Char('0'));
        WriteFile(comments + tag, "half");
        (void)::link(QFile::encodeName(comments + tag).constData(),
                     QFile::encodeName(comments).constData());
        WriteFile(m_dir.filePath(QStringLiteral("N%1.dat").arg(m_compacts)) + tag,
                  QByteArray(200, ' '));
    }

    void Compact(unsigned char arg) {
        // Names that must be refused: the register read, an existing file,
        // one that would be its own comments file.
        const QStringList refused{m_reg.data, m_dir.filePath("in.txt"), m_dir.filePath("Q.cmt")};
        const QString target = arg % 4 < 3
                                   ? refused.at(arg % 4)
                                   : m_dir.filePath(QStringLiteral("N%1.dat").arg(m_compacts++));
        const QString newComments = target.left(target.size() - 3) + "cmt";
        const QStringList stagedBefore = StagedBeside(target) + StagedBeside(newComments);
        const Result r = Adress({"compact", "-o", target, m_reg.data});
        if (arg % 4 < 3) {
            Check(r.status == 1, "a compact onto a name in use was not refused", target);
            return;
        }
        // A compact that could not read the register (no register, a read
        // fault) touched nothing, what a stopped one left included. One that
        // made its pair leaves no temporary file of its own; what a stopped
        // one left it removes only where it can tell that no program holds
        // it (a failing open, say, leaves it).
        const QStringList stagedAfter = StagedBeside(target) + StagedBeside(newComments);
        Check((r.status != 0 && !QFileInfo::exists(target)) ||
                  std::all_of(stagedAfter.cbegin(), stagedAfter.cend(),
                              [&](const QString& name) { return stagedBefore.contains(name); }),
              "a compact left a temporary file");
        // A failed compact leaves nothing, or (only its folder's sync
        // failed) the whole pair, which is checked below.
        if (!QFileInfo::exists(target)) {
            // Or one that never read the register left a stopped one's
            // comments file, still beside its staged twin, untouched.
            Check(r.status != 0 &&
                      (!QFileInfo::exists(newComments) || !StagedBeside(newComments).isEmpty()),
                  "a failed compact left its comments file");
            return;
        }
        const QByteArray data = ReadAll(m_reg.data);
        const QByteArray newData = ReadAll(target);
        Check(newData.size() == PaddedSlots(data).size(),
              "a compacted data file of another length");
        for (const auto& [n, live] : LiveSlots(data, m_reg.comments)) {
            const char* slot = newData.constData() + qsizetype(n - 1) * SlotLayout::SlotSize;
            Check(QByteArray(slot, SlotLayout::CommentPosOffset) ==
                      live.slot.left(SlotLayout::CommentPosOffset),
                  "a compacted record differs");
            if (live.comment)
                Check(CommentIn(newComments, slot) == live.comment, "a compacted comment differs");
        }
    }

    void Verify() {
        const QByteArray data = ReadAll(m_reg.data);
        Check(ReadStart(m_reg.comments, m_comments.size()) == m_comments,
              "the comments file did not only grow");
        Check(data.size() >= m_data.size(), "the data file became shorter");
        const QByteArray before = PaddedSlots(m_data);
        const QByteArray now = PaddedSlots(data);
        for (qint32 n = 1; qsizetype(n) * SlotLayout::SlotSize <= before.size(); ++n) {
            const qsizetype at = qsizetype(n - 1) * SlotLayout::SlotSize;
            QByteArray was = before.mid(at, SlotLayout::SlotSize);
            const QByteArray is = now.mid(at, SlotLayout::SlotSize);
            if (m_undeleted.count(n)) {
                was[SlotLayout::DeletedOffset] = 0;
                was[SlotLayout::DeletedOffset + 1] = 0;
            }
            // The last slot, when the file held it only in part, may have
            // been written whole by a command that lengthened the file.
            if (at + SlotLayout::SlotSize > m_data.size() && n == before.size() / 200)
                continue;
            Check(was == is, "a slot changed", QString::number(n));
        }
        for (const auto& [n, live] : m_live) {
            const qsizetype at = qsizetype(n - 1) * SlotLayout::SlotSize;
            if (at + SlotLayout::SlotSize > m_data.size())
                continue;
            if (live.comment)
                Check(CommentIn(m_reg.comments, now.constData() + at) == live.comment,
                      "a live record's comment changed", QString::number(n));
        }
        if (m_checked)
            Check(Adress({"check", m_reg.data}).status == 0 ||
                      NewSlotsHoldUndefinedBytes(now, before.size(), m_reg.comments),
                  "check fails where it passed");
    }

    QDir m_dir;
    Register m_reg;
    QByteArray m_data;
    QByteArray m_comments;
    std::map<qint32, Live> m_live;
    std::map<qint32, bool> m_undeleted;
    std::unique_ptr<RegisterFiles> m_held;
    std::unique_ptr<SizeLimit> m_limit;
    qint64 m_sizeLimit = 0;
    Faults m_faults;
    bool m_checked = false;
    int m_compacts = 0;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    IgnoreFileSizeSignal();
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static QTemporaryDir dir;
    Check(dir.isValid(), "no temporary folder");
    const CommandsInput input = SplitCommandsInput(bytes, size);
    Run run{QDir(dir.path())};
    run.Start(input);
    for (int i = 0; i + 1 < input.commands.size() && i / 2 < MaxCommands; i += 2)
        run.Command(static_cast<unsigned char>(input.commands[i]),
                    static_cast<unsigned char>(input.commands[i + 1]));
    return 0;
}
