// A synced card read and written back with one box of its record changed:
// only that box's line changes, every other line stays byte for byte, and
// the card reads back as the record. Cards as phones and servers write them.
#include "exchange/VdirCard.h"
#include "register/Cp1252.h"

#include <QBuffer>
#include <QTest>

namespace {

// Wraps the bytes in a QBuffer because ReadVdirCard reads from a device. The result holds either a
// card or the reason it could not be read, so a caller checks which one before it takes the card
// out.
std::variant<VdirCard, CardUnreadable> Read(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadVdirCard(buffer);
}

// Five rows below share this card. Its first TEL is the one the Tel box edits; the second has no
// box and turns up as a labelled line in the comment. The photo is folded: the CRLF and space
// before BBBB continue the same property.
const QByteArray Phone = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:p-1@phone\r\nN:Lind;Lisa;;;\r\n"
                         "FN:Lisa Lind\r\nTEL;TYPE=cell:070-1\r\nTEL;TYPE=work:08-1\r\n"
                         "PHOTO;ENCODING=b;TYPE=JPEG:AAAA\r\n BBBB\r\nBDAY:1980-01-01\r\n"
                         "ADR;TYPE=home:;;Gatan 1;Umeå;Västerbotten;903 26;Sverige\r\n"
                         "END:VCARD\r\n";

} // namespace

// Each row of writtenBack reads a card, changes one box, writes it with CardForRecord and reads
// the result again. The other tests cover cards that must be refused and a line too long to be
// read that must still survive the writing.
class TestVdirCard : public QObject {
    Q_OBJECT

private slots:
    // The box column must be a name that writtenBack tests for: any other name changes nothing in
    // the record. Entries in holds and lacks are searched as raw bytes, so line ends and folds
    // count.
    void writtenBack_data() {
        QTest::addColumn<QByteArray>("card");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArrayList>("holds");
        QTest::addColumn<QByteArrayList>("lacks");

        QTest::newRow("phone changed: photo, birthday and second phone kept")
            << Phone << "Tel"
            << "070-9"
            << QByteArrayList{"TEL;TYPE=cell:070-9\r\n", "TEL;TYPE=work:08-1\r\n",
                              "PHOTO;ENCODING=b;TYPE=JPEG:AAAA\r\n BBBB\r\n", "BDAY:1980-01-01\r\n"}
            << QByteArrayList{"070-1"};
        // An emptied box takes the whole property away. A line left as "TEL;TYPE=cell:" with no
        // value would fail on the lacks column.
        QTest::newRow("phone emptied: only its line goes")
            << Phone << "Tel"
            << "" << QByteArrayList{"TEL;TYPE=work:08-1\r\n"} << QByteArrayList{"TEL;TYPE=cell"};
        // ADR is a single line with seven parts, and the Adress box is only the third. The line
        // has to be rebuilt around that part with the other six as they were.
        QTest::newRow("address changed: region and country kept")
            << Phone << "Adress"
            << "Vägen 2"
            << QByteArrayList{"ADR;TYPE=home:;;Vägen 2;Umeå;Västerbotten;903 26;Sverige\r\n"}
            << QByteArrayList{"Gatan 1"};
        QTest::newRow("names changed: N and FN")
            << Phone << "Names"
            << "Berg" << QByteArrayList{"N:Berg;Lisa;;;\r\n", "FN:Lisa Berg\r\n"}
            << QByteArrayList{"Lind"};
        // The card had no note: the comment held only the labelled lines of
        // what has no box, and the user added one of their own.
        QTest::newRow("note added before the end")
            << Phone << "NoteLine"
            << "ny rad, med; tecken"
            << QByteArrayList{"\\nny rad\\, med\\; tecken\r\nEND:VCARD\r\n",
                              "NOTE:Telefon (arbete): 08-1\\n"}
            << QByteArrayList{};
        QTest::newRow("a server's card keeps its LF line ends")
            << QByteArray("BEGIN:VCARD\nVERSION:3.0\nUID:s-1\nEMAIL:a@b.se\nN:A;B;;;\nEND:VCARD\n")
            << "Email"
            << "c@d.se" << QByteArrayList{"EMAIL:c@d.se\n"} << QByteArrayList{"\r\n", "a@b.se"};
        // The box takes the bare number, so the "tel:" scheme must be put back in front of it to
        // match VALUE=uri.
        QTest::newRow("vCard 4.0: a phone given as a URI stays one")
            << QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nUID:v4\r\nFN:A\r\nN:A;;;;\r\n"
                          "TEL;VALUE=uri;TYPE=cell:tel:+46-70-1\r\nEND:VCARD\r\n")
            << "Tel"
            << "070-2" << QByteArrayList{"TEL;VALUE=uri;TYPE=cell:tel:070-2\r\n"}
            << QByteArrayList{"+46"};
        // The "=" at the line end is a quoted-printable soft break, so "rad2" belongs to the note
        // although no space leads it. Replacing only the first line would leave "rad2" behind as a
        // broken property.
        QTest::newRow("vCard 2.1: a quoted-printable note replaced whole")
            << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nUID:v21\r\nN:A;B\r\n"
                          "NOTE;ENCODING=QUOTED-PRINTABLE:rad=0D=0A=\r\nrad2\r\nTEL:1\r\n"
                          "END:VCARD\r\n")
            << "Note"
            << "ny" << QByteArrayList{"NOTE:ny\r\nTEL:1\r\n"} << QByteArrayList{"rad2", "QUOTED"};
        QTest::newRow("a long folded note line replaced whole")
            << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:f\r\nN:A;B;;;\r\nNOTE:" +
                          QByteArray(70, 'x') + "\r\n " + QByteArray(70, 'y') + "\r\nEND:VCARD\r\n")
            << "Note"
            << "kort" << QByteArrayList{"NOTE:kort\r\nEND:VCARD"} << QByteArrayList{"yyy"};
    }

    void writtenBack() {
        QFETCH(QByteArray, card);
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(QByteArrayList, holds);
        QFETCH(QByteArrayList, lacks);
        auto read = Read(card);
        // Must come before the std::get below, which throws if the variant holds the other type.
        // QFAIL leaves the test and prints the reader's reason.
        if (const auto* unreadable = std::get_if<CardUnreadable>(&read))
            QFAIL(qPrintable(unreadable->reason));
        const VdirCard old = std::get<VdirCard>(read);

        // Unchanged, the card is written back as it is.
        QCOMPARE(CardForRecord(old.fields, old.comment, old.uid, &old, card), card);

        // Changes are made to copies, since CardForRecord is given the new record and the card as
        // it was read.
        AdressPost record = old.fields;
        QByteArray comment = old.comment;
        if (box == u"Tel")
            record.Tel = value;
        else if (box == u"Email")
            record.Email = value;
        else if (box == u"Adress")
            record.Adress = value;
        else if (box == u"Names")
            record.EfterNamn = value;
        else if (box == u"Note")
            comment = ToCp1252(value);
        else if (box == u"NoteLine")
            comment += "\r\n" + ToCp1252(value);
        // For "NoteLine" the comment is now the labelled phone line, CRLF and the new text. In the
        // NOTE value that line break comes out as \n, and the comma and semicolon get a backslash.
        const QByteArray out = CardForRecord(record, comment, old.uid, &old, card);
        for (const QByteArray& line : holds)
            QVERIFY2(out.contains(line), out.constData());
        for (const QByteArray& text : lacks)
            QVERIFY2(!out.contains(text), out.constData());

        auto back = Read(out);
        QVERIFY(std::holds_alternative<VdirCard>(back));
        // A phone box emptied while the card has another phone: that one is
        // the box's at the next reading.
        if (QByteArrayView(QTest::currentDataTag()) != "phone emptied: only its line goes")
            QVERIFY2(CardHolds(std::get<VdirCard>(back), record, comment), out.constData());
        else
            QCOMPARE(std::get<VdirCard>(back).fields.Tel, QStringLiteral("08-1"));
        QCOMPARE(std::get<VdirCard>(back).uid, old.uid);
    }

    void unreadable_data() {
        QTest::addColumn<QByteArray>("card");
        // The byte E5 is "å" in Windows-1252. In UTF-8 it opens a three-byte sequence, which the
        // "s" after it cannot continue.
        QTest::newRow("not UTF-8") << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:x\r\n"
                                                 "N:\xe5sa;;;;\r\nEND:VCARD\r\n");
        QTest::newRow("no UID") << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:A;;;;\r\n"
                                              "END:VCARD\r\n");
        QTest::newRow("two cards")
            << QByteArray("BEGIN:VCARD\r\nUID:a\r\nN:A;;;;\r\nEND:VCARD\r\n"
                          "BEGIN:VCARD\r\nUID:b\r\nN:B;;;;\r\nEND:VCARD\r\n");
        QTest::newRow("a contact group")
            << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:g\r\nN:Familjen;;;;\r\n"
                          "X-ADDRESSBOOKSERVER-KIND:group\r\nEND:VCARD\r\n");
        QTest::newRow("never ends") << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:x\r\n");
        // With "NOTE:" in front, the line is five bytes longer than MaxReadCardLine. A note has to
        // be read, so the card is refused, unlike the one with a large photo below.
        QTest::newRow("a note too long to read")
            << QByteArray("BEGIN:VCARD\r\nUID:x\r\nNOTE:" + QByteArray(MaxReadCardLine, 'n') +
                          "\r\nEND:VCARD\r\n");
    }

    void unreadable() {
        QFETCH(QByteArray, card);
        QVERIFY(std::holds_alternative<CardUnreadable>(Read(card)));
    }

    // A photo larger than any line that is read is passed over, and the
    // boxes after it are still read.
    void largePhotoPassedOver() {
        QByteArray photo = "PHOTO;ENCODING=b:" + QByteArray(2 * MaxReadCardLine, 'A') + "\r\n";
        const QByteArray card = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:big\r\n" + photo +
                                "N:Stor;Bild;;;\r\nTEL:1\r\nEND:VCARD\r\n";
        auto read = Read(card);
        QVERIFY(std::holds_alternative<VdirCard>(read));
        const VdirCard& c = std::get<VdirCard>(read);
        QCOMPARE(c.fields.EfterNamn, QStringLiteral("Stor"));
        AdressPost record = c.fields;
        record.Tel = QStringLiteral("2");
        // The original bytes go in as well, and the photo must come out whole although its line is
        // twice the length that is read.
        const QByteArray out = CardForRecord(record, c.comment, c.uid, &c, card);
        QVERIFY(out.contains(photo));
        QVERIFY(out.contains("TEL:2\r\n"));
    }
};

// No widgets are used here, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestVdirCard)
#include "test_vdir_card.moc"
