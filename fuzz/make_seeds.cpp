// Writes a few small inputs for each fuzz target: usage
//   fuzz_seeds <slot-corpus-dir> <load-corpus-dir> [<write-corpus-dir> [<formats-corpus-dir>
//              [<commands-corpus-dir> [<register-corpus-dir>]]]]
// They are built with the program's own encoder, so they follow the layout.
#include "fuzz/CommandsInput.h"
#include "fuzz/LoadInput.h"
#include "register/Cp1252.h"
#include "register/RecordCodec.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

bool Write(const QString& dir, const QString& name, const QByteArray& bytes) {
    QFile file(QDir(dir).filePath(name));
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        return true;
    std::fprintf(stderr, "fuzz_seeds: %s: %s\n", qPrintable(file.fileName()),
                 qPrintable(file.errorString()));
    return false;
}

QByteArray Slot(const AdressPost& post) {
    const SlotBytes slot = EncodeSlot(post);
    return QByteArray(slot.data(), slot.size());
}

AdressPost Person(const QString& efterNamn, const QString& förNamn, qint32 pos = 0,
                  qint32 len = 0) {
    AdressPost post;
    post.EfterNamn = efterNamn;
    post.FörNamn = förNamn;
    post.Adress = QStringLiteral("Storgatan 1");
    post.Tel = QStringLiteral("08-123456");
    post.Email = QStringLiteral("namn@example.se");
    post.Ort = QStringLiteral("STOCKHOLM");
    post.PostNr = QStringLiteral("123 45");
    post.CommentPos = pos;
    post.CommentLen = len;
    return post;
}

QByteArray Utf16(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 7) {
        std::fprintf(stderr, "usage: fuzz_seeds <slot-corpus-dir> <load-corpus-dir> "
                             "[<write-corpus-dir> [<formats-corpus-dir> "
                             "[<commands-corpus-dir> [<register-corpus-dir>]]]]\n");
        return 2;
    }
    const QString slotDir = QString::fromLocal8Bit(argv[1]);
    const QString loadDir = QString::fromLocal8Bit(argv[2]);
    const QString writeDir = argc >= 4 ? QString::fromLocal8Bit(argv[3]) : QString();
    const QString formatsDir = argc >= 5 ? QString::fromLocal8Bit(argv[4]) : QString();
    const QString commandsDir = argc >= 6 ? QString::fromLocal8Bit(argv[5]) : QString();
    const QString registerDir = argc == 7 ? QString::fromLocal8Bit(argv[6]) : QString();
    if (!QDir().mkpath(slotDir) || !QDir().mkpath(loadDir) ||
        (!writeDir.isEmpty() && !QDir().mkpath(writeDir)) ||
        (!formatsDir.isEmpty() && !QDir().mkpath(formatsDir)) ||
        (!commandsDir.isEmpty() && !QDir().mkpath(commandsDir)) ||
        (!registerDir.isEmpty() && !QDir().mkpath(registerDir))) {
        std::fprintf(stderr, "fuzz_seeds: cannot make the corpus directories\n");
        return 1;
    }

    AdressPost deleted = Person(QStringLiteral("Borttagen"), QStringLiteral("Bo"), 4, 3);
    deleted.Deleted = DeletedMark;
    const QByteArray live = Slot(Person(QStringLiteral("Öberg"), QStringLiteral("Åsa"), 1, 3));

    bool ok = Write(slotDir, "live", live);
    ok &= Write(slotDir, "deleted", Slot(deleted));
    ok &= Write(slotDir, "zero", QByteArray(SlotLayout::SlotSize, '\0'));
    ok &= Write(slotDir, "with-text", live + Utf16(QStringLiteral("C:\\Reg\\kunder.dat €😀 Ω")));

    const QByteArray comments = ToCp1252(QStringLiteral("abcdefrad 1\r\nrad 2"));
    LoadInput small;
    small.data = live + Slot(deleted) + Slot(Person(QStringLiteral("Berg"), QString(), 7, 12)) +
                 Slot(Person(QStringLiteral("Tom"), QStringLiteral("Kommentar"), 19, 0));
    small.comments = comments;
    small.slotsPerRead = 2;
    ok &= Write(loadDir, "register", JoinLoadInput(small));

    LoadInput upper = small;
    upper.upperCaseExtension = true;
    upper.slotsPerRead = 16;
    ok &= Write(loadDir, "register-CMT", JoinLoadInput(upper));

    LoadInput partial;
    partial.data = live + live.left(100); // 300 bytes: the half slot counts
    partial.comments = comments;
    ok &= Write(loadDir, "partial-slot", JoinLoadInput(partial));

    LoadInput outside;
    outside.data = Slot(Person(QStringLiteral("Utanför"), QString(), 5, 100)) +
                   Slot(Person(QStringLiteral("Negativ"), QString(), 1, -1));
    outside.comments = "abc";
    ok &= Write(loadDir, "comment-outside", JoinLoadInput(outside));

    ok &= Write(loadDir, "empty", JoinLoadInput(LoadInput{}));

    // A vCard file chosen as the data file: refused, with a hint to import it.
    LoadInput card;
    card.data = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna Berg\r\nN:Berg;Anna;;;\r\nEND:VCARD\r\n";
    ok &= Write(loadDir, "vcard", JoinLoadInput(card));
    LoadInput many = small;
    many.tooManyLive = true;
    ok &= Write(loadDir, "too-many-live", JoinLoadInput(many));

    // fuzz_write: a register, then commands of operation, argument, comment
    // length and comment (0 new, 1 overwrite, 2 delete, 3 copy, 4 stored).
    if (!writeDir.isEmpty()) {
        const auto writeInput = [](const QByteArray& data, const QByteArray& cmt,
                                   const QByteArray& commands) {
            QByteArray out;
            out.append(char(data.size() & 0xFF)).append(char(data.size() >> 8));
            out.append(char(cmt.size() & 0xFF)).append(char(cmt.size() >> 8));
            return out + data + cmt + commands;
        };
        const QByteArray commands = QByteArray("\x00\x00\x03ny1") + "\x01\x01\x05\xe5ndra" +
                                    QByteArray("\x02\x00\x00", 3) + QByteArray("\x04\x01\x00", 3) +
                                    QByteArray("\x03\x00\x00", 3) + QByteArray("\x04\x81\x00", 3);
        ok &= Write(writeDir, "commands", writeInput(small.data, comments, commands));
        // Copies onto every target a copy refuses.
        QByteArray refused;
        for (int which = 0; which < 10; ++which)
            refused.append(char(3)).append(char(2 * which + 1)).append(char(0));
        // Copies replacing a kept copy, meeting a failing sync, link or rename.
        for (int fault = 1; fault <= 12; ++fault) {
            refused.append(QByteArray("\x03\x02\x00", 3));
            refused.append(char(3)).append(char(2 | fault << 2)).append(char(0));
        }
        // A copy kept, then replaced by the next.
        refused.append(QByteArray("\x03\x02\x00\x00\x00\x02ny\x03\x02\x00", 11));
        ok &= Write(writeDir, "refused-copies", writeInput(small.data, comments, refused));
        // Slots that point past the end of a comments file cut short.
        ok &= Write(writeDir, "cut-short", writeInput(outside.data + live, "ab", commands));
        ok &= Write(writeDir, "empty-register", writeInput({}, {}, commands));
    }

    const QByteArray vcard =
        "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Åsa Öberg\r\nN:Öberg;Åsa;;;\r\n"
        "ADR:;;Storgatan 1\\, 2 tr;UMEÅ;;903 26;\r\nTEL;VALUE=text:090-1\r\n"
        "TEL:090-2\r\nEMAIL:asa@example.se\r\nNOTE:rad 1\\nrad 2 med ett långt "
        "värde som viks\r\n  över flera rader\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\nVERSION:3.0\ngrp.FN:Bo\nEND:VCARD\n";
    const QByteArray csv = "EfterNamn,FörNamn,Adress,Tel,Email,Ort,PostNr,Anteckningar\r\n"
                           "Berg,Anna,\"Storgatan 1, 2 tr\",08-1,a@example.se,UMEÅ,903 26,"
                           "\"rad 1\r\nrad \"\"2\"\"\"\r\n,,,,,,,\r\n";
    // fuzz_formats: a vCard and a CSV file as the tool reads them.
    if (!formatsDir.isEmpty()) {
        ok &= Write(formatsDir, "vcard", vcard);
        ok &= Write(formatsDir, "csv", csv);
    }

    // fuzz_commands: a register, an import file and every command (list,
    // search, show, export, export -o onto each kind of target, import,
    // undelete, check, compact, holding the register open).
    if (!commandsDir.isEmpty()) {
        QByteArray every;
        for (int which = 0; which < 15; ++which) {
            if (which == 11 || which == 12)
                continue; // below, with the commands they change
            for (int arg : {0, 1, 2, 3, 5, 6, 9, 11, 13, 17})
                every.append(char(which)).append(char(arg));
        }
        for (int arg = 0; arg < 40; ++arg) // every wrong use
            every.append(char(13)).append(char(arg));
        // Each writing command with its writes failing part-way.
        for (int which : {4, 5, 6, 8}) {
            for (int limit : {0, 1, 3, 8, 40}) {
                every.append(char(12)).append(char(limit));
                every.append(char(which)).append(char(which == 8 ? 3 : which == 6 ? 1 : limit));
            }
        }
        // Each writing command meeting a failing call of each kind (see
        // OneFault in SystemFaults.h).
        for (int which : {4, 5, 6, 8}) {
            for (int fault = 1; fault <= 45; ++fault) {
                every.append(char(15)).append(char(fault));
                every.append(char(which)).append(char(which == 8 ? 3 : 1));
            }
        }
        // A stopped compact, then the compact that recovers it, alone and
        // meeting a failing call of each kind.
        every.append(char(14)).append(char(0)).append(char(8)).append(char(3));
        for (int fault = 1; fault <= 45; ++fault) {
            every.append(char(14)).append(char(0)).append(char(15)).append(char(fault));
            every.append(char(8)).append(char(3));
        }
        const auto commandsInput = [](const QByteArray& data, const QByteArray& cmt,
                                      const QByteArray& file, const QByteArray& commands) {
            return JoinCommandsInput({data, cmt, file, commands});
        };
        int n = 0;
        for (qsizetype at = 0; at < every.size(); at += 24) {
            const QByteArray part = every.mid(at, 24);
            ok &= Write(commandsDir, QStringLiteral("register-%1").arg(n),
                        commandsInput(small.data, comments, n % 2 ? csv : vcard, part));
            ok &= Write(commandsDir, QStringLiteral("outside-%1").arg(n),
                        commandsInput(outside.data + Slot(deleted), "ab", csv, part));
            ++n;
        }
        ok &= Write(commandsDir, "partial", commandsInput(partial.data, comments, vcard, every));
        // A register of a few thousand slots: the threads that list and sort.
        ok &= Write(commandsDir, "grown",
                    commandsInput(small.data, comments, csv,
                                  QByteArray("\x0b\xff\x00\x00\x00\x08\x01\x01\x07\x00", 10)));
        ok &= Write(commandsDir, "empty", commandsInput({}, {}, vcard, every));
    }

    // fuzz_register: a register, what a stopped copy left beside it, then
    // operations of operation, argument, text length and text (0 new, 1
    // overwrite, 2 append, 3 delete, 4 undelete, 5 copy, 6 under a file-size
    // limit, 7 a file moved away, 8 list and search, 9 close and open, 10
    // slots out of range, 11 a comments file padded to its largest size);
    // the operation plus 12 times a fault code makes a delete, undelete or
    // list meet that fault, and 1 plus 12 times an odd number saves a stored
    // comment.
    if (!registerDir.isEmpty()) {
        const auto registerInput = [](const QByteArray& data, const QByteArray& cmt, char leftovers,
                                      const QByteArray& ops) {
            QByteArray out;
            out.append(char(data.size() & 0xFF)).append(char(data.size() >> 8));
            out.append(char(cmt.size() & 0xFF)).append(char(cmt.size() >> 8));
            out.append(leftovers);
            return out + data + cmt + ops;
        };
        QByteArray ops;
        const auto op = [&ops](int which, int arg, const QByteArray& text = {}) {
            ops.append(char(which)).append(char(arg)).append(char(text.size())).append(text);
        };
        op(8, 0, "b");
        op(0, 0, "ny\r\nrad");
        op(1, 1, "\xe5ndra");
        op(2, 2, "tre nya");
        op(3, 0);
        op(4, 0);
        op(4, 1);
        op(8, 0, "\xd6");
        for (int which = 0; which < 6; ++which)
            op(5, which);
        op(9, 0);
        QByteArray faults;
        ops.swap(faults);
        // Saves, appends, copies and opens meeting a failing call of each
        // kind (see OneFault in SystemFaults.h).
        for (int fault = 1; fault <= 45; ++fault) {
            op(0, fault, "fel");
            op(2, fault << 2, "fel");
            op(9, fault);
            if (fault < 32)
                op(5, 1 | fault << 3);
        }
        for (int fault = 1; fault <= 20; ++fault) {
            op(3 + 12 * fault, fault);
            op(4 + 12 * fault, fault);
            op(8 + 12 * fault, 0, "b");
            op(fault % 2 ? 1 + 12 * fault : 13, fault * 11, "sparad");
        }
        // Comments that do not fit a comments file at its largest size.
        for (int arg = 0; arg < 16; ++arg)
            op(11, arg, "full");
        // Writes under a file-size limit, and into files moved away.
        for (int arg : {0, 1, 6, 7, 40, 41})
            op(6, arg, "gr\xe4ns");
        for (int arg = 0; arg < 16; ++arg)
            op(7, arg, "borta");
        // Slots past the last a save can use.
        op(10, 0);
        op(10, 1);
        ops.swap(faults);
        ok &= Write(registerDir, "register", registerInput(small.data, comments, 0, ops));
        // A run does at most 24 operations: the faults in parts of that many.
        QByteArray part;
        int count = 0;
        int parts = 0;
        for (qsizetype at = 0; at < faults.size(); at += 3 + quint8(faults[at + 2])) {
            part += faults.mid(at, 3 + quint8(faults[at + 2]));
            if (++count == 24 || at + 3 + quint8(faults[at + 2]) >= faults.size()) {
                ok &= Write(registerDir, QStringLiteral("faults-%1").arg(parts++),
                            registerInput(small.data, comments, 0, part));
                part.clear();
                count = 0;
            }
        }
        ok &= Write(registerDir, "cut-short", registerInput(outside.data + live, "ab", 0, ops));
        ok &= Write(registerDir, "empty", registerInput({}, {}, 0, ops));
        ok &= Write(registerDir, "text-only",
                    registerInput(QByteArray("just text").leftJustified(200, ' '), {}, 0, ops));
        // What copies stopped at each step leave beside the register.
        for (int left : {0x03, 0x17, 0x1f, 0x27, 0x2d, 0x0a, 0x3f})
            ok &= Write(registerDir, QStringLiteral("stopped-%1").arg(left),
                        registerInput(small.data, comments, char(left), ops));
    }
    return ok ? 0 : 1;
}
