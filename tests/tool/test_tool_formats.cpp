// The vCard and CSV readers and writers on their own: what they read from
// small texts, where they stop on bad input, and that what they write reads
// back whole.
#include "register/Cp1252.h"
#include "tool/Cp1252Utf8.h"
#include "tool/Csv.h"
#include "tool/PersonCsv.h"
#include "tool/PersonVCard.h"
#include "tool/Utf8Input.h"
#include "tool/VCard.h"

#include <QTest>

namespace {

using Rows = QList<QStringList>;

Rows FieldsOf(const QList<CsvRecord>& records) {
    Rows rows;
    for (const CsvRecord& r : records)
        rows.append(r.fields);
    return rows;
}

Person MakePerson(const QString& efterNamn, const QString& förNamn, const QString& comment) {
    Person p;
    p.fields.EfterNamn = efterNamn;
    p.fields.FörNamn = förNamn;
    p.fields.Adress = QStringLiteral("Storgatan 1, 2 tr; port B");
    p.fields.PostNr = QStringLiteral("123 45");
    p.fields.Ort = QStringLiteral("STOCKHOLM");
    p.fields.Tel = QStringLiteral("08-12 34 56");
    p.fields.Email = QStringLiteral("namn@example.se");
    p.comment = comment;
    return p;
}

bool SameTexts(const Person& a, const Person& b) {
    const AdressPost& x = a.fields;
    const AdressPost& y = b.fields;
    return x.EfterNamn == y.EfterNamn && x.FörNamn == y.FörNamn && x.Adress == y.Adress &&
           x.PostNr == y.PostNr && x.Ort == y.Ort && x.Tel == y.Tel && x.Email == y.Email &&
           a.comment == b.comment;
}

} // namespace

Q_DECLARE_METATYPE(Person)

class TestToolFormats : public QObject {
    Q_OBJECT
private slots:
    void csvReads_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Rows>("rows");
        QTest::newRow("CR LF and a last line without one")
            << "a,b\r\nc,d" << Rows{{"a", "b"}, {"c", "d"}};
        QTest::newRow("LF alone") << "a,b\nc,d\n" << Rows{{"a", "b"}, {"c", "d"}};
        QTest::newRow("quoted comma, quote and line break")
            << "\"a,b\",\"say \"\"hej\"\"\",\"rad 1\r\nrad 2\"\r\n"
            << Rows{{"a,b", "say \"hej\"", "rad 1\r\nrad 2"}};
        QTest::newRow("empty fields, trailing comma") << ",,\r\n" << Rows{{"", "", ""}};
        QTest::newRow("quoted empty field") << "\"\"\r\n" << Rows{{""}};
        QTest::newRow("empty lines passed over") << "\r\na\r\n\r\n\nb\r\n" << Rows{{"a"}, {"b"}};
        QTest::newRow("spaces kept") << " a , b \r\n" << Rows{{" a ", " b "}};
    }
    void csvReads() {
        QFETCH(QString, text);
        QFETCH(Rows, rows);
        auto parsed = ParseCsv(text);
        QVERIFY(std::holds_alternative<QList<CsvRecord>>(parsed));
        QCOMPARE(FieldsOf(std::get<QList<CsvRecord>>(parsed)), rows);
    }

    void csvFaults_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::newRow("quote never closed") << "a\r\n\"b,\r\nc\r\n" << 2;
        QTest::newRow("quote inside unquoted field") << "a,b\"c\r\n" << 1;
        QTest::newRow("text after closing quote") << "a\r\n\"b\"x,c\r\n" << 2;
        QTest::newRow("line counted inside quotes") << "\"a\r\nb\"\r\nc\"\r\n" << 3;
        QTest::newRow("lone CR") << "a\rb\r\n" << 1;
    }
    void csvFaults() {
        QFETCH(QString, text);
        QFETCH(int, line);
        auto parsed = ParseCsv(text);
        QVERIFY(std::holds_alternative<ReadFault>(parsed));
        QCOMPARE(std::get<ReadFault>(parsed).line, line);
        QVERIFY(!std::get<ReadFault>(parsed).what.isEmpty());
    }

    void csvWritesWhatItReads() {
        const QStringList fields = {"plain", "a,b",     "\"quoted\"", "rad 1\r\nrad 2",
                                    "",      " space ", "lf\nonly",   "€ Œ ™ \u0081"};
        QString out;
        AppendCsvRecord(out, fields);
        AppendCsvRecord(out, {"x"});
        AppendCsvRecord(out, {""});
        QVERIFY(out.endsWith(u"\r\nx\r\n\"\"\r\n"));
        QVERIFY(out.startsWith(u"plain,\"a,b\",\"\"\"quoted\"\"\","));
        auto parsed = ParseCsv(out);
        QVERIFY(std::holds_alternative<QList<CsvRecord>>(parsed));
        QCOMPARE(FieldsOf(std::get<QList<CsvRecord>>(parsed)), (Rows{fields, {"x"}, {""}}));
    }

    void csvPeople() {
        // Columns in another order and case, one unknown; the comment's line
        // break inside its quotes.
        const QString text = "förnamn,EFTERNAMN,Födelsedag,Anteckningar,Ort\r\n"
                             "Anna,Berg,1970,\"rad 1\r\nrad 2\",UMEÅ\r\n"
                             "Bo,Ek,,,\r\n";
        auto read = ReadPeopleCsv(text);
        QVERIFY(std::holds_alternative<QList<ReadPerson>>(read));
        const auto& people = std::get<QList<ReadPerson>>(read);
        QCOMPARE(people.size(), 2);
        QCOMPARE(people[0].person.fields.EfterNamn, u"Berg");
        QCOMPARE(people[0].person.fields.FörNamn, u"Anna");
        QCOMPARE(people[0].person.fields.Ort, u"UMEÅ");
        QCOMPARE(people[0].person.comment, u"rad 1\r\nrad 2");
        QCOMPARE(people[0].line, 2);
        QVERIFY(people[0].notes.join(' ').contains(u"Födelsedag"));
        QCOMPARE(people[1].line, 4);
        QCOMPARE(people[1].person.fields.EfterNamn, u"Ek");
    }

    void csvPeopleFaults_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::newRow("row shorter than header") << "EfterNamn,FörNamn\r\nBerg\r\n" << 2;
        QTest::newRow("no known column") << "Namn,Stad\r\nBerg,Umeå\r\n" << 1;
        QTest::newRow("column twice") << "EfterNamn,efternamn\r\nBerg,Ek\r\n" << 1;
    }
    void csvPeopleFaults() {
        QFETCH(QString, text);
        QFETCH(int, line);
        auto read = ReadPeopleCsv(text);
        QVERIFY(std::holds_alternative<ReadFault>(read));
        QCOMPARE(std::get<ReadFault>(read).line, line);
    }

    void vcardTextEscapes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("comma semicolon backslash") << "a,b;c\\d"
                                                   << "a\\,b\\;c\\\\d";
        QTest::newRow("CR LF") << "rad 1\r\nrad 2"
                               << "rad 1\\nrad 2";
        QTest::newRow("tab kept") << "a\tb"
                                  << "a\tb";
        QTest::newRow("non-ASCII kept") << "Åsa € \u0081"
                                        << "Åsa € \u0081";
    }
    void vcardTextEscapes() {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        bool dropped = false;
        QCOMPARE(EscapeText(text, &dropped), escaped);
        QVERIFY(!dropped);
        QCOMPARE(UnescapeText(escaped), text);
    }

    void vcardDropsControls() {
        bool dropped = false;
        QCOMPARE(EscapeText(QStringLiteral("a\u0000b\u001Fc\u007F"), &dropped), u"abc");
        QVERIFY(dropped);
    }

    void vcardComponents() {
        QCOMPARE(SplitComponents(u";;Storgatan 1\\; port B;UMEÅ;;903 26;"),
                 (QStringList{"", "", "Storgatan 1; port B", "UMEÅ", "", "903 26", ""}));
        QCOMPARE(SplitComponents(u"a\\\\;b"), (QStringList{"a\\", "b"}));
    }

    // Folded lines are at most 75 octets, never split a character, and
    // unfold to the line as written.
    void vcardFolding_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("ASCII") << QString(200, u'x');
        QTest::newRow("two-byte characters") << QString(100, u'å');
        QTest::newRow("three-byte characters at odd offsets") << "x" + QString(90, u'€');
        QTest::newRow("four-byte characters") << QString::fromUtf8("😀").repeated(40);
        QTest::newRow("exactly 75") << QString(75 - 5, u'y');
    }
    void vcardFolding() {
        QFETCH(QString, value);
        QByteArray out;
        AppendContentLine(out, u"NOTE", value);
        QVERIFY(out.endsWith("\r\n"));
        const QList<QByteArray> lines = out.chopped(2).split('\n');
        QByteArray unfolded;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QByteArray line = lines[i];
            if (i + 1 < lines.size()) {
                QVERIFY(line.endsWith('\r'));
                line.chop(1);
            }
            QVERIFY2(line.size() <= 75, line.constData());
            QVERIFY(DecodeUtf8(line).has_value());
            if (i > 0) {
                QVERIFY(line.startsWith(' '));
                line = line.mid(1);
            }
            unfolded += line;
        }
        QCOMPARE(QString::fromUtf8(unfolded), "NOTE:" + value);
    }

    void vcardPeople() {
        const QString text = "BEGIN:VCARD\r\n"
                             "VERSION:3.0\r\n"
                             "item1.N:Berg;Anna;Maria;Dr.;\r\n"
                             "FN:Anna Berg\r\n"
                             "TEL;TYPE=cell:070-1\r\n"
                             "TEL;TYPE=home:08-2\r\n"
                             "ADR;TYPE=\"home:x\":;;Storgatan 1;UMEÅ;;903 26;Sverige\r\n"
                             "NOTE:rad 1\\nrad\r\n"
                             "  2\r\n"
                             "ORG:Firma\r\n"
                             "END:VCARD\r\n"
                             "BEGIN:VCARD\n"
                             "VERSION:4.0\n"
                             "FN:Bo Ek\n"
                             "EMAIL:bo@example.se\n"
                             "END:VCARD\n";
        auto read = ReadPeopleVCard(text);
        QVERIFY(std::holds_alternative<QList<ReadPerson>>(read));
        const auto& people = std::get<QList<ReadPerson>>(read);
        QCOMPARE(people.size(), 2);
        const ReadPerson& anna = people[0];
        QCOMPARE(anna.line, 1);
        QCOMPARE(anna.person.fields.EfterNamn, u"Berg");
        QCOMPARE(anna.person.fields.FörNamn, u"Anna Maria");
        QCOMPARE(anna.person.fields.Tel, u"070-1");
        QCOMPARE(anna.person.fields.Adress, u"Storgatan 1");
        QCOMPARE(anna.person.fields.Ort, u"UMEÅ");
        QCOMPARE(anna.person.fields.PostNr, u"903 26");
        QCOMPARE(anna.person.comment, u"rad 1\r\nrad 2");
        const QString notes = anna.notes.join(u'|');
        QVERIFY2(notes.contains(u"TEL"), qPrintable(notes));
        QVERIFY2(notes.contains(u"ORG"), qPrintable(notes));
        QVERIFY2(notes.contains(u"ADR"), qPrintable(notes));
        QCOMPARE(people[1].line, 12);
        QCOMPARE(people[1].person.fields.EfterNamn, u"Bo Ek");
        QCOMPARE(people[1].person.fields.Email, u"bo@example.se");
    }

    void vcardFaults_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::newRow("line outside a card") << "N:Berg;Anna\r\n" << 1;
        QTest::newRow("card never ended") << "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Berg\r\n" << 1;
        QTest::newRow("card in a card")
            << "BEGIN:VCARD\r\nVERSION:4.0\r\nBEGIN:VCARD\r\nEND:VCARD\r\n"
            << 3;
        QTest::newRow("no colon") << "BEGIN:VCARD\r\nVERSION:4.0\r\nN Berg\r\nEND:VCARD\r\n" << 3;
        QTest::newRow("version 2.1") << "BEGIN:VCARD\r\nVERSION:2.1\r\nEND:VCARD\r\n" << 2;
        QTest::newRow("no version") << "BEGIN:VCARD\r\nN:Berg\r\nEND:VCARD\r\n" << 1;
        QTest::newRow("control in value")
            << "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Be\u0001rg\r\nEND:VCARD\r\n"
            << 3;
        QTest::newRow("bad name") << "BEGIN:VCARD\r\nVERSION:4.0\r\nN@:x\r\nEND:VCARD\r\n" << 3;
    }
    void vcardFaults() {
        QFETCH(QString, text);
        QFETCH(int, line);
        auto read = ReadPeopleVCard(text);
        QVERIFY(std::holds_alternative<ReadFault>(read));
        QCOMPARE(std::get<ReadFault>(read).line, line);
    }

    // Whatever the writers write, their readers give back.
    void peopleRoundTrip_data() {
        QTest::addColumn<Person>("person");
        QTest::newRow("plain") << MakePerson("Berg", "Anna", "");
        QTest::newRow("awkward") << MakePerson("O'Neil, \"Jr\"", "Åsa;Maj\\", "rad 1\r\nrad 2, 3");
        QTest::newRow("long note")
            << MakePerson("Öberg", "Ärla", QStringLiteral("€åäö ").repeated(60) + "\r\n\r\n");
        QTest::newRow("empty names") << MakePerson("", "", "x");
        QTest::newRow("undefined code page bytes")
            << MakePerson("\u0081\u008D", "\u009D", "\u0090");
    }
    void peopleRoundTrip() {
        QFETCH(Person, person);
        QByteArray vcard;
        bool dropped = false;
        AppendPersonVCard(vcard, person, &dropped);
        QVERIFY(!dropped);
        auto fromVCard = ReadPeopleVCard(QString::fromUtf8(vcard));
        QVERIFY(std::holds_alternative<QList<ReadPerson>>(fromVCard));
        QCOMPARE(std::get<QList<ReadPerson>>(fromVCard).size(), 1);
        QVERIFY(SameTexts(std::get<QList<ReadPerson>>(fromVCard)[0].person, person));

        QString csv;
        AppendCsvRecord(csv, PersonCsvHeader());
        AppendPersonCsvRow(csv, person);
        auto fromCsv = ReadPeopleCsv(csv);
        QVERIFY(std::holds_alternative<QList<ReadPerson>>(fromCsv));
        QCOMPARE(std::get<QList<ReadPerson>>(fromCsv).size(), 1);
        QVERIFY(SameTexts(std::get<QList<ReadPerson>>(fromCsv)[0].person, person));
    }

    // Export's direct path from the stored bytes writes what the path
    // through QString writes, for every byte.
    void directFromCp1252_data() {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        QTest::newRow("every byte") << all;
        QTest::newRow("line breaks") << QByteArray("a\r\nb\rc\nd\r\r\n\n");
        QTest::newRow("quotes and commas") << QByteArray("\"x\", y; z \\ \"\"");
        QTest::newRow("plain") << QByteArray("Storgatan 1");
        QTest::newRow("empty") << QByteArray();
    }
    void directFromCp1252() {
        QFETCH(QByteArray, bytes);
        const QString text = FromCp1252(bytes);
        bool droppedText = false;
        bool droppedBytes = false;
        QByteArray direct;
        AppendVCardTextFromCp1252(direct, bytes, &droppedBytes);
        QCOMPARE(direct, EscapeText(text, &droppedText).toUtf8());
        QCOMPARE(droppedBytes, droppedText);
        QByteArray field;
        AppendCsvFieldFromCp1252(field, bytes);
        QString row;
        AppendCsvRecord(row, {text, QString()});
        QCOMPARE(field + ",\r\n", row.toUtf8());
    }

    void utf8Only() {
        QCOMPARE(*DecodeUtf8("\xEF\xBB\xBF\xC3\xA5"), u"å");
        QVERIFY(!DecodeUtf8("\xE5").has_value()); // Latin-1 å
        QVERIFY(!DecodeUtf8("ok\xC3").has_value());
    }
};

QTEST_GUILESS_MAIN(TestToolFormats)
#include "test_tool_formats.moc"
