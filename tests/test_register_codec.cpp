// The slot's byte layout, the code page, trimming, the slot count rule and the
// comments path rule: pure functions, checked against literal bytes.
#include "register/CommentPath.h"
#include "register/Cp1252.h"
#include "register/RecordCodec.h"
#include "register/RegisterFiles.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

#include <array>
#include <limits>

namespace {

using SlotLayout::TextFields;

// Looks a field up by name, so the rows below do not depend on the table's order. The index it
// returns is what they carry in their field column, and the tests turn it back into
// TextFields[field].
int FieldIndex(const char* name) {
    for (int i = 0; i < int(TextFields.size()); ++i) {
        if (qstrcmp(TextFields[i].name, name) == 0)
            return i;
    }
    // qFatal ends the process and does not return, which is why no value follows it. A wrong index
    // would otherwise go on to pick another field's member, offset and width.
    qFatal("no field %s", name); // a field of the table renamed or gone
}

// The size is passed along with the pointer, so zero bytes inside the slot are kept. The bytes are
// copied, which lets a caller pass the temporary that EncodeSlot returns.
QByteArray Bytes(const SlotBytes& slot) {
    return QByteArray(slot.data(), slot.size());
}

// Pads on the right up to width and does not cut, so bytes must not be longer than width. "
// Berg" with width 20 gets 13 fillers after its 7 bytes.
QByteArray Filled(QByteArray bytes, int width, char filler = ' ') {
    bytes.append(width - bytes.size(), filler);
    return bytes;
}

// A slot whose bytes are given; the rest is zero.
SlotBytes SlotWith(int offset, const QByteArray& bytes) {
    // The empty braces are what zero the slot; without them the bytes outside the copied range
    // would be indeterminate.
    SlotBytes slot{};
    // Nothing checks the range here: offset plus the number of bytes must stay within the slot.
    // The callers use offset 0 with 20 bytes and offset 190 with 2.
    std::copy(bytes.begin(), bytes.end(), slot.begin() + offset);
    return slot;
}

} // namespace

// Qt Test runs each private slot as a test of its own. Where a slot with the same name and the
// ending _data exists, it fills a table first and the test runs once per row, fetching its columns
// with QFETCH.
class TestRegisterCodec : public QObject {
    Q_OBJECT
private slots:
    // Each field alone, longer than its width: it lands at its offset, is cut
    // to its width, and every other text byte is a fill space.
    void fieldOffsetsAndWidths_data() {
        QTest::addColumn<int>("field");
        // Offsets and widths are written out as numbers instead of being read from TextFields. A
        // changed table therefore fails here rather than agreeing with itself.
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("width");
        // The seven fields lie end to end, each starting where the one before stops: 0+20=20,
        // 20+20=40, 40+40=80, 80+20=100, 100+50=150, 150+30=180. The last ends at 180+10=190,
        // where the numbers begin.
        QTest::newRow("EfterNamn") << FieldIndex("EfterNamn") << 0 << 20;
        QTest::newRow("FörNamn") << FieldIndex("FörNamn") << 20 << 20;
        QTest::newRow("Adress") << FieldIndex("Adress") << 40 << 40;
        QTest::newRow("Tel") << FieldIndex("Tel") << 80 << 20;
        QTest::newRow("Email") << FieldIndex("Email") << 100 << 50;
        QTest::newRow("Ort") << FieldIndex("Ort") << 150 << 30;
        QTest::newRow("PostNr") << FieldIndex("PostNr") << 180 << 10;
    }
    void fieldOffsetsAndWidths() {
        QFETCH(int, field);
        QFETCH(int, offset);
        QFETCH(int, width);
        // 62 different characters, more than the widest field's 50, so the text is cut in each
        // row. As no character repeats, a field that is shifted or cut at the wrong place cannot
        // match by chance.
        const QByteArray text = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
        AdressPost post;
        post.*TextFields[field].member = QString::fromLatin1(text);

        const QByteArray slot = Bytes(EncodeSlot(post));
        QCOMPARE(slot.size(), 200);
        // The 190 text bytes start as spaces and the row's field is then overwritten with as many
        // bytes as it replaces, so the length stays 190. For PostNr that puts "0123456789" at 180
        // to 189.
        QByteArray expected = Filled({}, 190);
        expected.replace(offset, width, text.left(width));
        QCOMPARE(slot.left(190), expected);
        // The three numbers of a default AdressPost are zero, which gives ten zero bytes after the
        // text.
        QCOMPARE(slot.mid(190), QByteArray(10, '\0'));

        // What was cut off on writing is gone, so the expected value is the cut text and not the
        // one that was set.
        const AdressPost back = DecodeSlot(slot.constData());
        QCOMPARE(back.*TextFields[field].member, QString::fromLatin1(text.left(width)));
        // The remaining fields hold only fill spaces, and trimming leaves nothing of them. A text
        // that ran over into its neighbour would show up here.
        for (int other = 0; other < int(TextFields.size()); ++other) {
            if (other != field)
                QCOMPARE(back.*TextFields[other].member, QString());
        }
    }

    // One record with every field set, against the whole slot written out by
    // hand.
    void wholeSlotBytes() {
        AdressPost post;
        post.EfterNamn = QStringLiteral("Öberg");
        post.FörNamn = QStringLiteral("Åsa");
        post.Adress = QStringLiteral("Storgatan 1");
        post.Tel = QStringLiteral("08-123456");
        post.Email = QStringLiteral("asa@example.se");
        post.Ort = QStringLiteral("STOCKHOLM");
        post.PostNr = QStringLiteral("123 45");
        post.Deleted = 0;
        // Position and length get different values, so exchanging the two would be noticed.
        post.CommentPos = 7;
        post.CommentLen = 3;

        // The literal is split after \xD6 because a hex escape takes as many hex digits as follow,
        // and the b and e of "berg" are such digits. The last part needs its length of 10 spelled
        // out, since it starts with a zero byte that would otherwise end it. The widths add up to
        // 20+20+40+20+50+30+10+10=200.
        const QByteArray expected = Filled("\xD6"
                                           "berg",
                                           20) +
                                    Filled("\xC5"
                                           "sa",
                                           20) +
                                    Filled("Storgatan 1", 40) + Filled("08-123456", 20) +
                                    Filled("asa@example.se", 50) + Filled("STOCKHOLM", 30) +
                                    QByteArray("123 45    ") +
                                    QByteArray("\x00\x00"
                                               "\x07\x00\x00\x00"
                                               "\x03\x00\x00\x00",
                                               10);
        // Checks the handwritten bytes themselves, so a miscounted literal is reported here and
        // not as an encoder error.
        QCOMPARE(expected.size(), 200);
        QCOMPARE(Bytes(EncodeSlot(post)), expected);

        // Decodes the handwritten bytes and not the encoder's result. An error made the same way
        // in both directions could otherwise cancel out.
        const AdressPost back = DecodeSlot(expected.constData());
        for (const SlotLayout::TextField& f : TextFields)
            QCOMPARE(back.*f.member, post.*f.member);
        // QCOMPARE wants both sides of the same type, hence the cast of the literal.
        QCOMPARE(back.Deleted, qint16(0));
        QCOMPARE(back.CommentPos, 7);
        QCOMPARE(back.CommentLen, 3);
    }

    // How a text is stored in its field: converted to the code page one byte
    // per character, cut to the width, filled with spaces.
    void storedText_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("stored");
        // Kept apart from the stored bytes because the way back is not an exact inverse: trimming
        // removes spaces, and a replaced character stays a question mark.
        QTest::addColumn<QString>("readBack");
        const int efterNamn = FieldIndex("EfterNamn");
        const int postNr = FieldIndex("PostNr");

        // The 25 letters run from A to y; the first 20 end at t, and the five from u to y are
        // lost.
        QTest::newRow("surname of 25 is cut to 20")
            << efterNamn << QStringLiteral("Abcdefghijklmnopqrstuvwxy")
            << QByteArray("Abcdefghijklmnopqrst") << QStringLiteral("Abcdefghijklmnopqrst");
        QTest::newRow("postal code filled with four spaces")
            << postNr << QStringLiteral("123 45") << QByteArray("123 45    ")
            << QStringLiteral("123 45");
        // A full field has neither filler nor terminator, so the reader has to go by the width and
        // not look for an end mark.
        QTest::newRow("exactly the width")
            << postNr << QStringLiteral("1234567890") << QByteArray("1234567890")
            << QStringLiteral("1234567890");
        QTest::newRow("empty is all spaces")
            << postNr << QString() << QByteArray("          ") << QString();
        QTest::newRow("leading space stored, trimmed on reading")
            << postNr << QStringLiteral(" 12") << QByteArray(" 12       ") << QStringLiteral("12");
        // Seven characters make seven bytes. In UTF-8 they would take fourteen, and the field
        // would hold fewer letters.
        QTest::newRow("Swedish letters")
            << efterNamn << QStringLiteral("åäöÅÄÖé") << Filled("\xE5\xE4\xF6\xC5\xC4\xD6\xE9", 20)
            << QStringLiteral("åäöÅÄÖé");
        // These 13 characters have code points far above 0xFF, yet each has a byte between 0x80
        // and 0x8E. The values 0x81 and 0x8D are left out because the code page assigns them no
        // character; readField covers them.
        QTest::newRow("the code page's own 0x80-0x9F")
            << efterNamn << QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ")
            << Filled("\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E", 20)
            << QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ");
        QTest::newRow("not in the code page becomes ?")
            << efterNamn << QStringLiteral("Ωmega 東京") << Filled("?mega ??", 20)
            << QStringLiteral("?mega ??");
        // Byte 0x80 belongs to the euro sign, U+20AC. Passing U+0080 through unchanged, as Latin-1
        // would, would read back as a euro sign.
        QTest::newRow("U+0080 is not the euro's byte")
            << postNr << QString(QChar(0x80)) << QByteArray("?         ") << QStringLiteral("?");
        // The emoji is two UTF-16 units, so the text has four units but three characters. Three
        // bytes are stored and seven spaces follow.
        QTest::newRow("emoji is one character, one ?")
            << postNr << QStringLiteral("a😀b") << QByteArray("a?b       ") << QStringLiteral("a?b");
        // Nine emoji and three digits are 12 characters in 21 UTF-16 units. The cut keeps ten
        // characters, nine question marks and the 1; cutting after ten units would have kept only
        // five emoji.
        QTest::newRow("emoji counted as one when cutting")
            << postNr << QStringLiteral("😀😀😀😀😀😀😀😀😀123") << QByteArray("?????????1")
            << QStringLiteral("?????????1");
        // A high surrogate with no low one after it counts as one character by itself. The x
        // behind it must not be swallowed as the second half of a pair.
        QTest::newRow("lone surrogate becomes ?")
            << postNr << (QString(QChar(0xD83D)) + QStringLiteral("x")) << QByteArray("?x        ")
            << QStringLiteral("?x");
        QTest::newRow("zero-width joiner still takes a byte")
            << postNr << QStringLiteral("a\u200Db") << QByteArray("a?b       ")
            << QStringLiteral("a?b");
    }
    void storedText() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QByteArray, stored);
        QFETCH(QString, readBack);
        const SlotLayout::TextField& f = TextFields[field];
        AdressPost post;
        post.*f.member = text;
        const QByteArray slot = Bytes(EncodeSlot(post));
        // The offset and width may come from the table here, because fieldOffsetsAndWidths checks
        // them against numbers.
        QCOMPARE(slot.mid(f.offset, f.width), stored);
        QCOMPARE(DecodeSlot(slot.constData()).*f.member, readBack);
    }

    // Reading takes the field whole and removes spaces (byte 32) only.
    void readField_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("all spaces") << Filled({}, 20) << QString();
        QTest::newRow("spaces both sides") << Filled("   Berg", 20) << QStringLiteral("Berg");
        QTest::newRow("inner spaces stay") << Filled("af  Berg", 20) << QStringLiteral("af  Berg");
        // The 13 fill spaces at the end go, and trimming stops at the line feed. QString::trimmed
        // would also take the tab and the line break, so it cannot do this job.
        QTest::newRow("tab and line breaks stay")
            << Filled("\tBerg\r\n", 20) << QStringLiteral("\tBerg\r\n");
        // 0xA0 is white space to Qt's own trimming, but it is not byte 32 and stays. The literal
        // is split because the B of "Berg" is a hex digit.
        QTest::newRow("no-break space stays") << Filled("\xA0"
                                                        "Berg\xA0",
                                                        20)
                                              << QStringLiteral("\u00A0Berg\u00A0");
        // Eight given bytes and twelve zero fillers make 20. The two spaces have zeros after them,
        // so they are inner spaces and stay; the expected text is 1+4+1+2+12=20 characters long.
        QTest::newRow("NUL bytes stay") << Filled(QByteArray("\0Berg\0  ", 8), 20, '\0')
                                        << QString(QChar(0)) + QStringLiteral("Berg") + QChar(0) +
                                               QStringLiteral("  ") + QString(12, QChar(0));
        // Windows-1252 gives these five bytes no character. Each becomes the control character
        // with the same number, which lets ToCp1252 write the byte back unchanged.
        QTest::newRow("undefined byte kept as its control")
            << Filled("\x81\x8D\x8F\x90\x9D", 20)
            << QStringLiteral("\u0081\u008D\u008F\u0090\u009D");
    }
    void readField() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        // EfterNamn starts at offset 0 and is 20 bytes wide, the length of each row's bytes, so a
        // row fills exactly this field.
        const SlotBytes slot = SlotWith(0, bytes);
        QCOMPARE(DecodeSlot(slot.data()).EfterNamn, text);
        // The whole-slot decoder, the single-field decoder and the appending one must agree on the
        // same bytes.
        QCOMPARE(DecodeField(slot.data(), SlotLayout::EfterNamn), text);
        // The list builds its entries by appending: the same text after a prefix.
        QString entry = QStringLiteral("x, ");
        // Trimming may touch only the appended part: the prefix ends in a space that has to
        // survive. For the row of spaces the entry stays "x, ".
        AppendDecodedField(entry, slot.data(), SlotLayout::EfterNamn);
        QCOMPARE(entry, QStringLiteral("x, ") + text);
    }

    // Zero bytes are not spaces, so a slot of zeros does not read as empty texts: each field comes
    // back as NUL characters over its full width, 20 of them for EfterNamn. Its flag is 0, so it
    // counts as a live record.
    void zeroSlot() {
        const SlotBytes slot{};
        const AdressPost post = DecodeSlot(slot.data());
        for (const SlotLayout::TextField& f : TextFields)
            QCOMPARE(post.*f.member, QString(f.width, QChar(0)));
        QCOMPARE(post.Deleted, qint16(0));
        QVERIFY(!IsDeletedRecord(post));
        QCOMPARE(post.CommentPos, 0);
        QCOMPARE(post.CommentLen, 0);
    }

    // The three numbers, little-endian two's complement at 190, 192 and 196.
    void numbers_data() {
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("commentPos");
        QTest::addColumn<int>("commentLen");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("live, no comment") << 0 << 0 << 0 << QByteArray(10, '\0');
        QTest::newRow("deleted") << -1 << 1 << 0
                                 << QByteArray("\xFF\xFF"
                                               "\x01\x00\x00\x00"
                                               "\x00\x00\x00\x00",
                                               10);
        // Each byte of a number is different, so a swapped order cannot go unseen: 0x01020304 is
        // stored as 04 03 02 01.
        QTest::newRow("byte order") << 0x0102 << 0x01020304 << 0x0A0B0C0D
                                    << QByteArray("\x02\x01"
                                                  "\x04\x03\x02\x01"
                                                  "\x0D\x0C\x0B\x0A",
                                                  10);
        QTest::newRow("extremes") << int(std::numeric_limits<qint16>::min())
                                  << std::numeric_limits<qint32>::max()
                                  << std::numeric_limits<qint32>::min()
                                  << QByteArray("\x00\x80"
                                                "\xFF\xFF\xFF\x7F"
                                                "\x00\x00\x00\x80",
                                                10);
        // -300 is 0xFFFFFED4 in 32 bits, lowest byte first D4 FE FF FF. It needs sign extension
        // through the upper bytes.
        QTest::newRow("negative") << -2 << -1 << -300
                                  << QByteArray("\xFE\xFF"
                                                "\xFF\xFF\xFF\xFF"
                                                "\xD4\xFE\xFF\xFF",
                                                10);
    }
    void numbers() {
        QFETCH(int, deleted);
        QFETCH(int, commentPos);
        QFETCH(int, commentLen);
        QFETCH(QByteArray, bytes);
        AdressPost post;
        // The column is an int, but each row's value fits in 16 bits, so the cast loses nothing
        // and the comparison below can go back to int.
        post.Deleted = qint16(deleted);
        post.CommentPos = commentPos;
        post.CommentLen = commentLen;
        const QByteArray slot = Bytes(EncodeSlot(post));
        QCOMPARE(slot.mid(190), bytes);
        const AdressPost back = DecodeSlot(slot.constData());
        QCOMPARE(int(back.Deleted), deleted);
        QCOMPARE(back.CommentPos, commentPos);
        QCOMPARE(back.CommentLen, commentLen);
    }

    // Only -1 (all 16 bits set) is deleted.
    void deletedFlag_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("FF FF") << QByteArray("\xFF\xFF") << true;
        // Rows with a zero byte pass the length 2, because the constructor would otherwise stop at
        // the zero and hand over too few bytes.
        QTest::newRow("00 00") << QByteArray("\x00\x00", 2) << false;
        QTest::newRow("01 00 (1)") << QByteArray("\x01\x00", 2) << false;
        QTest::newRow("FE FF (-2)") << QByteArray("\xFE\xFF") << false;
        // Only the low byte is FF here and only the high byte in the next row. Testing one byte of
        // the flag would take one of them for deleted.
        QTest::newRow("FF 00 (255)") << QByteArray("\xFF\x00", 2) << false;
        QTest::newRow("00 FF (-256)") << QByteArray("\x00\xFF", 2) << false;
        QTest::newRow("FF 7F") << QByteArray("\xFF\x7F") << false;
    }
    void deletedFlag() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, deleted);
        const SlotBytes slot = SlotWith(190, bytes);
        QCOMPARE(IsDeletedRecord(DecodeSlot(slot.data())), deleted);
        // IsDeletedSlot answers from the raw bytes and must give the same result as decoding the
        // whole record first.
        QCOMPARE(IsDeletedSlot(slot.data()), deleted);
    }

    // Every byte reads as what the system's own Windows-1252 converter says,
    // and writes back as itself.
    void everyByteRoundTrips() {
        QStringDecoder reference("windows-1252");
        // Whether Qt knows this encoding by name depends on how it was built and on the platform,
        // so its absence skips the test instead of failing it.
        if (!reference.isValid())
            QSKIP("no Windows-1252 converter in this Qt");
        // The counter is an int because a char could not reach 256 and the loop would not end.
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString expected = reference(QByteArrayView(&byte, 1));
            const QString decoded = FromCp1252(&byte, 1);
            QCOMPARE(decoded, expected);
            // Going back to the same byte also shows that no two bytes decode to the same
            // character.
            QCOMPARE(ToCp1252(decoded), QByteArray(1, byte));
        }
    }

    // Every character of the Basic Multilingual Plane becomes exactly one
    // byte: the converter's where it has one, "?" where it would substitute
    // or drop the character.
    void everyCharacterIsOneByte() {
        QStringEncoder reference("windows-1252");
        if (!reference.isValid())
            QSKIP("no Windows-1252 converter in this Qt");
        // The counter must be wider than 16 bits; a char16_t would wrap to 0 before reaching
        // 0x10000.
        for (char32_t c = 0; c < 0x10000; ++c) {
            // The reference converter keeps state between calls, so a lone high surrogate could
            // affect the next character. storedText and lengthInBytes cover lone surrogates.
            if (QChar::isSurrogate(c))
                continue;
            const QChar ch{char16_t(c)};
            const QByteArray theirs = reference(QStringView(&ch, 1));
            // 0x1A is the converter's substitute byte, so it counts as a real result only for
            // U+001A itself. An empty result means the character was dropped, and that expects a
            // question mark too.
            const bool held = theirs.size() == 1 && (theirs[0] != '\x1A' || c == 0x1A);
            const QByteArray expected = held ? theirs : QByteArray("?");
            const QByteArray ours = ToCp1252(QStringView(&ch, 1));
            // Compared by hand so that a failure names the character, for example U+20AC, which
            // the bytes alone would not tell.
            if (ours != expected)
                QFAIL(qPrintable(QStringLiteral("U+%1").arg(uint(c), 4, 16, QChar(u'0'))));
        }
    }

    // A comment's length is counted in bytes of the code page, not in UTF-16
    // units: what Cp1252Length says is what ToCp1252 writes.
    void lengthInBytes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("plain") << QStringLiteral("abc") << QByteArray("abc");
        QTest::newRow("line break") << QStringLiteral("a\r\nb") << QByteArray("a\r\nb");
        QTest::newRow("emoji") << QStringLiteral("😀😀") << QByteArray("??");
        QTest::newRow("lone low surrogate") << QString(QChar(0xDC00)) << QByteArray("?");
        // The high surrogate is the last unit, so there is no next one to look at when checking
        // for a pair.
        QTest::newRow("high surrogate at the end")
            << QStringLiteral("é") + QChar(0xD800) << QByteArray("\xE9?");
        QTest::newRow("empty") << QString() << QByteArray();
    }
    void lengthInBytes() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(ToCp1252(text), bytes);
        // The length is worked out without writing the text, so this ties the two together. Two
        // emoji are four UTF-16 units but must give 2.
        QCOMPARE(Cp1252Length(text), bytes.size());
        QCOMPARE(Cp1252Representable(text), FromCp1252(bytes));
    }

    void trimSpaces_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("spaces") << QStringLiteral("  a b  ") << QStringLiteral("a b");
        QTest::newRow("only spaces") << QStringLiteral("   ") << QString();
        QTest::newRow("empty") << QString() << QString();
        // The tab in front keeps the space behind it, and at the end only the one space after the
        // line feed goes.
        QTest::newRow("tabs and line breaks stay")
            << QStringLiteral("\t a\r\n ") << QStringLiteral("\t a\r\n");
        QTest::newRow("no-break space stays")
            << QStringLiteral(" \u00A0a\u00A0 ") << QStringLiteral("\u00A0a\u00A0");
        QTest::newRow("NUL stays") << QString(QChar(0)) + QStringLiteral(" a ") + QChar(0)
                                   << QString(QChar(0)) + QStringLiteral(" a ") + QChar(0);
    }
    void trimSpaces() {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(TrimSpaces(text), trimmed);
    }

    // length / 200 to the nearest whole number, a half to the even neighbour.
    void slotCount_data() {
        QTest::addColumn<qint64>("length");
        QTest::addColumn<qint64>("count");
        QTest::newRow("empty") << qint64(0) << qint64(0);
        // 100/200 is 0.5 and goes down to 0, while 300/200 is 1.5 and goes up to 2. 500/200 is 2.5
        // and goes down to 2, so adding a half and cutting off would be wrong.
        QTest::newRow("100: half, rounds to even 0") << qint64(100) << qint64(0);
        QTest::newRow("101") << qint64(101) << qint64(1);
        QTest::newRow("199") << qint64(199) << qint64(1);
        QTest::newRow("200") << qint64(200) << qint64(1);
        QTest::newRow("299") << qint64(299) << qint64(1);
        QTest::newRow("300: half, rounds to even 2") << qint64(300) << qint64(2);
        QTest::newRow("400") << qint64(400) << qint64(2);
        QTest::newRow("500: half, rounds to even 2") << qint64(500) << qint64(2);
        QTest::newRow("700: half, rounds to even 4") << qint64(700) << qint64(4);
        QTest::newRow("32767 slots") << qint64(32767) * 200 << qint64(32767);
        // The length is 600000000100, half a slot past an even count, so it rounds down. Both
        // length and count exceed 32 bits, which catches a narrower type along the way.
        QTest::newRow("huge") << qint64(200) * 3000000000 + 100 << qint64(3000000000);
    }
    void slotCount() {
        QFETCH(qint64, length);
        QFETCH(qint64, count);
        QCOMPARE(SlotCountForLength(length), count);
    }

    // The rule looks at the last five characters only: from the first dot found there the rest is
    // replaced by the extension, and without a dot the extension is added. A path of fewer than
    // five characters has no answer.
    void commentPathFor_data() {
        QTest::addColumn<QString>("dataPath");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("commentPath");
        const QString cmt = QStringLiteral("cmt");
        QTest::newRow("kunder.dat") << QStringLiteral("C:\\Reg\\kunder.dat") << cmt << true
                                    << QStringLiteral("C:\\Reg\\kunder.cmt");
        // The extension is used as it is given, with its case unchanged.
        QTest::newRow("New's upper case")
            << QStringLiteral("C:\\Reg\\kunder.dat") << QStringLiteral("CMT") << true
            << QStringLiteral("C:\\Reg\\kunder.CMT");
        QTest::newRow("no dot: extension added") << QStringLiteral("C:\\Reg\\data") << cmt << true
                                                 << QStringLiteral("C:\\Reg\\data.cmt");
        QTest::newRow("no dot, New's upper case")
            << QStringLiteral("/r/backup/Kopia") << QStringLiteral("CMT") << true
            << QStringLiteral("/r/backup/Kopia.CMT");
        QTest::newRow("last dot among the last five") << QStringLiteral("C:\\Reg\\a.b.dat") << cmt
                                                      << true << QStringLiteral("C:\\Reg\\a.b.cmt");
        // The last five characters are "x.y.z" and their first dot comes right after the x, so
        // both endings are replaced.
        QTest::newRow("first of two dots in the last five")
            << QStringLiteral("/r/x.y.z") << cmt << true << QStringLiteral("/r/x.cmt");
        // The position counts from 1: ".data" is five characters long, so its dot is the first one
        // looked at. In the next row ".dataa" is six long and its dot falls outside.
        QTest::newRow("dot at length - 4") << QStringLiteral("C:\\Reg\\kunder.data") << cmt << true
                                           << QStringLiteral("C:\\Reg\\kunder.cmt");
        QTest::newRow("dot at length - 5 is too early")
            << QStringLiteral("C:\\Reg\\kunder.dataa") << cmt << true
            << QStringLiteral("C:\\Reg\\kunder.dataa.cmt");
        // The last five characters are "data1", so the dot in the folder's name is out of reach. A
        // search through the whole path would cut the folder's name.
        QTest::newRow("dot in a directory name") << QStringLiteral("C:\\R.g\\data1") << cmt << true
                                                 << QStringLiteral("C:\\R.g\\data1.cmt");
        QTest::newRow("trailing dot") << QStringLiteral("C:\\Reg\\kunder.") << cmt << true
                                      << QStringLiteral("C:\\Reg\\kunder.cmt");
        QTest::newRow("five characters")
            << QStringLiteral("a.dat") << cmt << true << QStringLiteral("a.cmt");
        QTest::newRow("Linux path") << QStringLiteral("/home/u/Adress.dat") << cmt << true
                                    << QStringLiteral("/home/u/Adress.cmt");
        // U+FF0E looks like a full stop but is another character, so the extension is added behind
        // the whole name.
        QTest::newRow("look-alike dot is no dot")
            << QStringLiteral("C:\\Reg\\kunder\uFF0Edat") << cmt << true
            << QStringLiteral("C:\\Reg\\kunder\uFF0Edat.cmt");
        QTest::newRow("four characters fail")
            << QStringLiteral("a.da") << cmt << false << QString();
        QTest::newRow("empty fails") << QString() << cmt << false << QString();
    }
    void commentPathFor() {
        QFETCH(QString, dataPath);
        QFETCH(QString, ext);
        QFETCH(bool, found);
        QFETCH(QString, commentPath);
        const std::optional<QString> path = CommentPathFor(dataPath, ext);
        QCOMPARE(path.has_value(), found);
        // Reading an empty optional is undefined, so the path is compared only where one is
        // expected.
        if (found)
            QCOMPARE(*path, commentPath);
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestRegisterCodec)
#include "test_register_codec.moc"
