// Loads a register made of arbitrary bytes the way the window loads and shows
// one, with the register's own functions, and checks what each step returns
// against the bytes it was given. Nothing may be written to either file.
#include "fuzz/LoadInput.h"
#include "register/CommentPath.h"
#include "register/Cp1252.h"
#include "register/NameOrder.h"
#include "register/RecordCodec.h"
#include "register/RecordStore.h"
#include "register/RegisterFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

// Text in UTF-8 or an 8-bit code page: no control byte but tab and line breaks.
bool LooksLikeText(const QByteArray& bytes) {
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0x7F || (b < 0x20 && b != '\t' && b != '\r' && b != '\n'))
            return false;
    }
    return !bytes.isEmpty();
}

// What every slot this program writes holds: 00 00 or FF FF in its Deleted
// field, in one of the slots of the first 4 KB.
bool ShowsASlot(const QByteArray& bytes) {
    const QByteArray start = bytes.left(4096);
    for (qsizetype at = 190; at + 2 <= start.size(); at += 200) {
        if (start[at] == start[at + 1] && (start[at] == '\0' || start[at] == '\xFF'))
            return true;
    }
    return false;
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_load: %s\n", what);
    std::abort();
}

void Check(bool ok, const char* what) {
    if (!ok)
        Fail(what);
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    Check(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(),
          "cannot write the input files");
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    Check(file.open(QIODevice::ReadOnly), "cannot read a register file back");
    return file.readAll();
}

// The slot's bytes as the file holds them, zero past its end.
QByteArray SlotInFile(const QByteArray& data, qint32 n) {
    QByteArray slot = data.mid(qsizetype(n - 1) * SlotLayout::SlotSize, SlotLayout::SlotSize);
    slot.append(SlotLayout::SlotSize - slot.size(), '\0');
    return slot;
}

// The display: the record, then its comment when it has one.
void ShowSlot(RegisterFiles& files, const LoadInput& input, qint32 n, const char* slot) {
    auto record = ReadSlot(*files.DataFile, n);
    Check(record.ok(), "ReadSlot failed for a counted slot");
    Check(*record == DecodeSlot(slot), "ReadSlot differs from the chunk read");
    if (record->CommentPos <= 0)
        return;
    const qint64 pos = record->CommentPos;
    const qint64 len = record->CommentLen;
    auto comment = ReadComment(*files.CommentFile, record->CommentPos, record->CommentLen);
    const bool inside = len >= 0 && pos - 1 + len <= input.comments.size();
    Check(comment.ok() == inside, "ReadComment's success does not match the bounds");
    if (comment.ok()) {
        // At most MaxCommentRead bytes, and a cut one says so.
        const qint64 read = std::min<qint64>(len, MaxCommentRead);
        Check(comment->cut == (len > MaxCommentRead), "ReadComment's cut flag is wrong");
        QByteArray bytes = input.comments.mid(pos - 1, read);
        if (comment->cut && bytes.endsWith('\r'))
            bytes.chop(1);
        Check(comment->text == FromCp1252(bytes),
              "ReadComment's text is not the bytes at its position");
    } else
        Check(!comment.error().reason.isEmpty(), "ReadComment failed without a reason");
}

void Load(const QDir& dir, const LoadInput& input) {
    const QString dataPath = dir.filePath(QStringLiteral("r.dat"));
    const auto commentPath = CommentPathFor(dataPath, QStringLiteral("cmt"));
    Check(commentPath.has_value(), "no comments path for r.dat");
    const QString madePath = *CommentPathFor(
        dataPath, input.upperCaseExtension ? QStringLiteral("CMT") : QStringLiteral("cmt"));
    WriteFile(dataPath, input.data);
    WriteFile(madePath, input.comments);

    auto opened = OpenRegisterFiles(dataPath, *commentPath);
    // Opened whenever a slot shows what this program writes (but for UTF-32,
    // which holds 00 00 everywhere); refused when it shows none and its first
    // slot is text. Whatever is refused is refused by the reading open too,
    // and left as it was.
    const bool utf32 = input.data.startsWith(QByteArrayView("\xFF\xFE\0\0", 4)) ||
                       input.data.startsWith(QByteArrayView("\0\0\xFE\xFF", 4));
    const bool showsSlots = !utf32 && ShowsASlot(input.data);
    Check(opened.ok() || !showsSlots, "OpenRegisterFiles refused a register");
    Check(!opened.ok() || showsSlots || !LooksLikeText(input.data.left(200)) ||
              input.data.size() < 192,
          "OpenRegisterFiles opened a text file");
    if (!opened) {
        Check(opened.error().fault == FileFault::NotARegister, "a foreign file refused otherwise");
        Check(ReadFile(dataPath) == input.data, "a refused data file changed");
        auto reading = OpenRegisterForReading(dataPath, *commentPath);
        Check(!reading.ok() && reading.error().fault == FileFault::NotARegister,
              "OpenRegisterForReading read a file that Open refused");
        const QStringList names = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        Check(names.size() == 2, "a refused open left another file behind");
        for (const QString& name : names)
            Check(QFile::remove(dir.filePath(name)), "cannot clear the scratch directory");
        return;
    }
    RegisterFiles& files = *opened;
    Check(files.CommentPath == madePath, "the comments file found is not the one made");

    const auto count = CountSlots(*files.DataFile);
    Check(count.ok(), "CountSlots failed");
    Check(*count == SlotCountForLength(input.data.size()), "CountSlots disagrees with the length");

    // The list: slots read in chunks, the live ones turned into entry texts.
    QList<LiveEntry> expected;
    for (qint32 first = 1; first <= *count; first += input.slotsPerRead) {
        const qint32 n = std::min<qint32>(input.slotsPerRead, *count - first + 1);
        auto chunk = ReadSlotBytes(*files.DataFile, first, n);
        Check(chunk.ok(), "ReadSlotBytes failed inside the file");
        Check(chunk->size() == qsizetype(n) * SlotLayout::SlotSize, "chunk of the wrong size");
        for (qint32 i = 0; i < n; ++i) {
            const char* slot = chunk->constData() + qsizetype(i) * SlotLayout::SlotSize;
            Check(QByteArray(slot, SlotLayout::SlotSize) == SlotInFile(input.data, first + i),
                  "chunk bytes are not the file's");
            const AdressPost post = DecodeSlot(slot);
            Check(IsDeletedSlot(slot) == IsDeletedRecord(post), "two answers to deleted");
            if (IsDeletedSlot(slot))
                continue;
            expected.append({ListEntryText(post.EfterNamn, post.FörNamn), first + i});
            ShowSlot(files, input, first + i, slot);
        }
    }
    // The window's own listing gives the same entries, or refuses a register
    // of more live records than the list holds.
    auto live = ReadLiveEntries(*files.DataFile, *count);
    Check(live.ok() == (expected.size() <= MaxLiveRecords), "ReadLiveEntries' limit is wrong");
    if (live.ok()) {
        Check(live->size() == expected.size(), "ReadLiveEntries lists another number of records");
        for (qsizetype i = 0; i < expected.size(); ++i) {
            Check((*live)[i].text == expected[i].text && (*live)[i].slot == expected[i].slot,
                  "ReadLiveEntries' entry differs from the decoded record");
        }
    }

    // Slots past the count are not the register's.
    Check(!ReadSlot(*files.DataFile, *count + 1).ok() || input.data.size() > qint64(*count) * 200,
          "ReadSlot read past the end of the file");

    const auto commentLength = CommentFileLength(*files.CommentFile);
    Check(commentLength.ok() && *commentLength == input.comments.size(), "CommentFileLength wrong");
    CloseAll(files.DataFile, files.CommentFile);

    Check(ReadFile(dataPath) == input.data, "loading changed the data file");
    Check(ReadFile(madePath) == input.comments, "loading changed the comments file");
    const QStringList names = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    Check(names.size() == 2, "loading left another file behind");
    for (const QString& name : names)
        Check(QFile::remove(dir.filePath(name)), "cannot clear the scratch directory");
}

// A register of one live record more than the list can hold is refused
// whole, and one of exactly that many is listed (a file of 6.5 MB).
void TooManyLive(const QDir& dir) {
    const QString dataPath = dir.filePath(QStringLiteral("many.dat"));
    const QString commentPath = dir.filePath(QStringLiteral("many.cmt"));
    AdressPost post;
    post.EfterNamn = QStringLiteral("Berg");
    post.FörNamn = QStringLiteral("Anna");
    const SlotBytes slot = EncodeSlot(post);
    const QByteArray one(slot.data(), SlotLayout::SlotSize);
    if (!QFileInfo::exists(dataPath)) {
        WriteFile(dataPath, one.repeated(MaxLiveRecords + 1));
        WriteFile(commentPath, QByteArray());
    }
    auto opened = OpenRegisterFiles(dataPath, commentPath);
    Check(opened.ok(), "cannot open a register of many records");
    QFile& data = *opened->DataFile;
    auto refused = ReadLiveEntries(data, MaxLiveRecords + 1);
    Check(!refused && refused.error().path == dataPath,
          "a register of more live records than the list holds was listed");
    Check(data.resize(qint64(MaxLiveRecords) * SlotLayout::SlotSize),
          "cannot take a slot off a register of many records");
    auto listed = ReadLiveEntries(data, MaxLiveRecords);
    Check(listed.ok() && listed->size() == MaxLiveRecords && listed->last().slot == MaxLiveRecords,
          "a register of as many live records as the list holds was not listed whole");
    Check(data.seek(data.size()) && data.write(one) == one.size(),
          "cannot put a slot back on a register of many records");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static QTemporaryDir scratch;
    Check(scratch.isValid(), "no scratch directory");
    const LoadInput input = SplitLoadInput(bytes, size);
    // Once a run: the check does not depend on the rest of the input, and
    // a walk of 32768 slots per input would slow the target many times.
    static bool manyChecked = false;
    if (input.tooManyLive && !manyChecked) {
        // Beside the scratch folder, which Load leaves empty.
        QTemporaryDir many;
        TooManyLive(QDir(many.path()));
        manyChecked = true;
    }
    Load(QDir(scratch.path()), input);
    return 0;
}
