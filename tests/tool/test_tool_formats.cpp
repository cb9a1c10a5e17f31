// The vCard and CSV readers and writers on their own: what they read from
// the files phones, mail programs and spreadsheets write (small fixture
// files in tests/tool/cards, modelled on such exports), where they stop on
// bad input, and that what they write reads back whole.
#include "exchange/AlreadyThere.h"
#include "exchange/Csv.h"
#include "exchange/CsvColumnNames.h"
#include "exchange/FormatMessages.h"
#include "exchange/ImportInput.h"
#include "exchange/ImportPlan.h"
#include "exchange/ImportReport.h"
#include "exchange/ImportedContact.h"
#include "exchange/NoteProperties.h"
#include "exchange/PersonCsv.h"
#include "exchange/PersonVCard.h"
#include "exchange/Utf8Input.h"
#include "exchange/VCard.h"
#include "register/Cp1252.h"
#include "register/RecordCodec.h"
#include "register/RegisterFiles.h"
#include "register/SlotLayout.h"
#include "tests/tool/ToolRun.h"
#include "tool/Messages.h"
#include "tool/Tool.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Rows = QList<QList<QString>>;

// How a note is written in the file it is read from.
enum class TextEscapes {
    None,   // as it stands (a CSV field once its quotes are undone)
    VCard,  // a vCard text value
    VCard21 // the same in 2.1, where \n stays as written
};

// One person as the writers take a record and its comment.
struct Person {
    // Fields are held as text, and so is the comment, although the writers take a comment as code
    // page bytes. AppendPersonVCard and the CSV half of peopleRoundTrip convert it with ToCp1252
    // just before the call, so a comment meant to come back unchanged may hold nothing but
    // characters the code page has.
    AdressPost fields;
    QString comment;
};

// The records of a CSV text as the people reader reads them, or its fault.
std::variant<Rows, ReadFault> CsvRows(const QByteArray& utf8, QChar separator = u',') {
    // Rows gathered before a fault are thrown away: the caller gets the whole text's records or
    // the fault, not both. The separator is narrowed to one char for the reader, so it has to be
    // an ASCII character such as a comma or a semicolon.
    Rows rows;
    const auto fault =
        ForEachCsvRecord(utf8, char(separator.unicode()), [&rows](CsvRecord&& record) {
            // The callback stores the record's fields as texts and returns true for each, so that
            // the reading goes on to the end of the text or to the first fault.
            rows.append(record.texts());
            return true;
        });
    if (fault)
        return *fault;
    return rows;
}

// The bytes of a record of texts as the writers write a record's.
QByteArray CsvRecordOf(const QStringList& texts, QChar separator, bool numbersAsText = false) {
    // This list owns the converted bytes. The views handed to AppendCsvRecord only point into it,
    // so it has to live until that call has returned; building the views from temporaries would
    // leave them dangling.
    QList<QByteArray> bytes;
    for (const QString& t : texts)
        bytes.append(ToCp1252(t));
    QByteArray out;
    AppendCsvRecord(out, QList<QByteArrayView>(bytes.cbegin(), bytes.cend()),
                    char(separator.unicode()), numbersAsText, nullptr);
    return out;
}

// A text as vCard writes a stored text.
QByteArray VCardText(const QString& text, bool* dropped) {
    // The text passes through the code page on its way in and comes out as UTF-8, which
    // vcardTextEscapes shows by comparing the result with the UTF-8 of the escaped text. A
    // character outside the code page would therefore be lost before the escaping is tested at
    // all.
    QByteArray out;
    AppendVCardText(out, ToCp1252(text), dropped);
    return out;
}

void AppendPersonVCard(QByteArray& out, const Person& person, VCardVersion version,
                       QByteArrayView uid, bool* dropped) {
    AppendRecordVCard(out, person.fields, ToCp1252(person.comment), version, uid, dropped);
}

Person MakePerson(const QString& efterNamn, const QString& förNamn, const QString& comment) {
    // The names and the comment are what a test varies; the other fields are fixed, and they are
    // picked to need care in both formats. The address holds a comma and a semicolon, which
    // separate fields in CSV or parts in a vCard, and the phone number begins with a zero that a
    // spreadsheet would drop.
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

bool SameTexts(const ReadPerson& a, const Person& b) {
    // The two sides hold their comment differently: a ReadPerson has code page bytes and a Person
    // has text, so the bytes are decoded before they are compared. The line number, the extras and
    // the notes of the person read are left to the tests that care about them.
    const AdressPost& x = a.fields;
    const AdressPost& y = b.fields;
    return x.EfterNamn == y.EfterNamn && x.FörNamn == y.FörNamn && x.Adress == y.Adress &&
           x.PostNr == y.PostNr && x.Ort == y.Ort && x.Tel == y.Tel && x.Email == y.Email &&
           FromCp1252(a.comment) == b.comment;
}

// The seven boxes in the window's order: EfterNamn, FörNamn, Adress,
// PostNr, Ort, Tel, Email.
QStringList Boxes(const AdressPost& f) {
    // Tests compare this list rather than the seven members one by one, so a failing QCOMPARE
    // names the index of the box that differs. The expected lists in the data functions depend on
    // this order; changing it means changing them all.
    return {f.EfterNamn, f.FörNamn, f.Adress, f.PostNr, f.Ort, f.Tel, f.Email};
}

QString FixturePath(const QString& name) {
    // The macro has to expand to a string literal, because QStringLiteral works on the literal
    // itself at compile time and takes no variable.
    return QDir(QStringLiteral(ADRESS_CARDS_DIR)).filePath(name);
}

QByteArray FixtureBytes(const QString& name) {
    QFile file(FixturePath(name));
    // A fixture that cannot be opened ends the whole test program through qFatal, not just the
    // test that asked for it. The helper returns bytes and so has no way to report a failure the
    // way a test function does.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no fixture %s", qPrintable(name));
    return file.readAll();
}

using PeopleOrFault = std::variant<ReadPeople, ReadFault>;

// How two readings of one file differ, first difference only; empty when
// they read alike: the same fault at the same line, or the same people and
// skipped cards or rows at the same lines.
QString Difference(const PeopleOrFault& a, const PeopleOrFault& b) {
    // Unlike kinds are sorted out first. Past this point both variants hold the same alternative,
    // so the std::get calls on b below cannot throw.
    if (a.index() != b.index())
        return QStringLiteral("one read, one refused");
    if (const auto* fault = std::get_if<ReadFault>(&a)) {
        const ReadFault& other = std::get<ReadFault>(b);
        return fault->line == other.line && fault->what == other.what
                   ? QString()
                   : QStringLiteral("faults differ");
    }
    const ReadPeople& x = std::get<ReadPeople>(a);
    const ReadPeople& y = std::get<ReadPeople>(b);
    // The sizes must match before the loops run, since both lists are indexed up to the length of
    // the first one's.
    if (x.people.size() != y.people.size() || x.skipped.size() != y.skipped.size())
        return QStringLiteral("counts differ");
    for (qsizetype i = 0; i < x.people.size(); ++i) {
        // Two people count as alike when they begin at the same line, fill the boxes alike and
        // have the same comment bytes. The line is part of it on purpose of the callers:
        // vcardMixedLines reads one text with two kinds of line end, and the numbering must not
        // shift between them.
        if (x.people[i].line != y.people[i].line ||
            Boxes(x.people[i].fields) != Boxes(y.people[i].fields) ||
            x.people[i].comment != y.people[i].comment)
            return QStringLiteral("person %1 differs").arg(i);
    }
    for (qsizetype i = 0; i < x.skipped.size(); ++i) {
        if (x.skipped[i].line != y.skipped[i].line || x.skipped[i].begins != y.skipped[i].begins ||
            x.skipped[i].what != y.skipped[i].what)
            return QStringLiteral("skipped %1 differs").arg(i);
    }
    return QString();
}

PeopleOrFault ReadText(const QString& text, bool csv) {
    return csv ? ReadPeopleCsv(text.toUtf8()) : ReadPeopleVCard(text.toUtf8());
}

ReadPeople ReadOrFail(const QString& text, bool csv) {
    // A fault for the whole file ends the program here, while cards or rows skipped one at a time
    // come back in the result for the test to check. A test that expects the file itself to be
    // refused calls ReadPeopleVCard, ReadPeopleCsv or ReadText instead.
    auto read = ReadText(text, csv);
    if (auto* fault = std::get_if<ReadFault>(&read))
        qFatal("unread: line %d: %s", fault->line, qPrintable(fault->what));
    return std::get<ReadPeople>(std::move(read));
}

ReadPeople ReadVCard(const QString& text) {
    return ReadOrFail(text, false);
}

QString Card(const QString& version, const QString& lines) {
    QString card = QStringLiteral("BEGIN:VCARD\r\n");
    if (!version.isEmpty())
        card += QStringLiteral("VERSION:") + version + QStringLiteral("\r\n");
    return card + lines + QStringLiteral("END:VCARD\r\n");
}

// The tool's status, with all it printed in out.
Run AdressPrinting(const QStringList& arguments) {
    // Standard error is put after standard output, so a test can look for a message without
    // knowing which stream carries it. The order in which the two were written to each other is
    // lost.
    Run run = Adress(arguments);
    run.out += run.err;
    return run;
}

QStringList FixtureNames() {
    // The list is read from the directory when the tests run, in name order. A new .vcf or .csv
    // file put there is thereby picked up by secondImportAddsNobody and
    // exportImportExportIsAFixedPoint without a row being written for it, while fixtureFiles and
    // fixtureReports need their rows added by hand.
    return QDir(QStringLiteral(ADRESS_CARDS_DIR))
        .entryList({QStringLiteral("*.vcf"), QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives the same empty array as an empty file. Where the
    // difference matters the caller has to check, as secondImportAddsNobody does by requiring a
    // size above zero before it relies on the register it read.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Lets a Person travel as a column of test data in peopleRoundTrip. The macro specialises a
// template of Qt's, so it has to stand outside the unnamed namespace even though the type lives
// inside it.
Q_DECLARE_METATYPE(Person)

class TestToolFormats : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row made there. The values after newRow are matched to the columns by position, and QFETCH
    // finds them by name and type, so a column's name, type and place must be changed in both
    // functions together.
    void csvReads_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Rows>("rows");
        QTest::newRow("CR LF and a last line without one")
            << "a,b\r\nc,d" << Rows{{"a", "b"}, {"c", "d"}};
        QTest::newRow("LF alone") << "a,b\nc,d\n" << Rows{{"a", "b"}, {"c", "d"}};
        QTest::newRow("quoted comma, quote and line break")
            << "\"a,b\",\"say \"\"hej\"\"\",\"rad 1\r\nrad 2\"\r\n"
            << Rows{{"a,b", "say \"hej\"", "rad 1\r\nrad 2"}};
        // Separators are counted, not values: two commas make three fields, and the last of them
        // exists although nothing follows its comma.
        QTest::newRow("empty fields, trailing comma") << ",,\r\n" << Rows{{"", "", ""}};
        // The quotes are what make this a record. A line with nothing on it is passed over, as the
        // next row shows, while a line with an empty quoted field is one record of one empty text.
        // The writer depends on the difference when it has a single empty field to write.
        QTest::newRow("quoted empty field") << "\"\"\r\n" << Rows{{""}};
        // Blank lines are dropped at the start, in the middle and in a run, with either kind of
        // line end, so they never turn into records of one empty field.
        QTest::newRow("empty lines passed over") << "\r\na\r\n\r\n\nb\r\n" << Rows{{"a"}, {"b"}};
        QTest::newRow("spaces kept") << " a , b \r\n" << Rows{{" a ", " b "}};
    }
    void csvReads() {
        QFETCH(QString, text);
        QFETCH(Rows, rows);
        auto parsed = CsvRows(text.toUtf8());
        QVERIFY(std::holds_alternative<Rows>(parsed));
        QCOMPARE(std::get<Rows>(parsed), rows);
    }

    void csvFaults_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::newRow("quote never closed") << "a\r\n\"b,\r\nc\r\n" << 2;
        QTest::newRow("quote inside unquoted field") << "a,b\"c\r\n" << 1;
        QTest::newRow("text after closing quote") << "a\r\n\"b\"x,c\r\n" << 2;
        QTest::newRow("line counted inside quotes") << "\"a\r\nb\"\r\nc\"\r\n" << 3;
        // Outside quotes a CR without its LF is not taken for a line end but refused. Inside a
        // quoted field it is accepted and stored as CR LF, which noteBytesFromUtf8 checks.
        QTest::newRow("lone CR") << "a\rb\r\n" << 1;
    }
    void csvFaults() {
        QFETCH(QString, text);
        QFETCH(int, line);
        auto parsed = CsvRows(text.toUtf8());
        QVERIFY(std::holds_alternative<ReadFault>(parsed));
        QCOMPARE(std::get<ReadFault>(parsed).line, line);
        QVERIFY(!std::get<ReadFault>(parsed).what.isEmpty());
    }

    void csvWritesWhatItReads_data() {
        QTest::addColumn<QChar>("separator");
        QTest::newRow("comma") << QChar(u',');
        QTest::newRow("semicolon") << QChar(u';');
    }
    void csvWritesWhatItReads() {
        QFETCH(QChar, separator);
        // The mix holds both separators, quotes, both kinds of break, outer spaces and an empty
        // text, so that whatever the separator is, some field contains the other one and some
        // field needs quoting. The last text has U+0081, a code page byte without a character of
        // its own, which must survive the way out and back.
        const QStringList fields = {"plain", "a,b",     "\"quoted\"", "rad 1\r\nrad 2", "",
                                    "a;b",   " space ", "lf\nonly",   "€ Œ ™ \u0081"};
        const QByteArray out = CsvRecordOf(fields, separator) + CsvRecordOf({"x"}, separator) +
                               CsvRecordOf({""}, separator);
        // The end of the output shows the two short records as written: x stands bare, and the
        // single empty field is written as a pair of quotes. Without those quotes its line would
        // be blank and the reader would pass over it, losing a record.
        QVERIFY(out.endsWith("\r\nx\r\n\"\"\r\n"));
        QVERIFY(out.startsWith("plain" + QByteArray(1, char(separator.unicode()))));
        // The separator is also worked out from the output alone. The first record has nine fields
        // and so eight separators outside quotes, which must outweigh anything inside them.
        QCOMPARE(QChar::fromLatin1(CsvSeparatorOf(out)), separator);
        auto parsed = CsvRows(out, separator);
        QVERIFY(std::holds_alternative<Rows>(parsed));
        QCOMPARE(std::get<Rows>(parsed), (Rows{fields, {"x"}, {""}}));
    }

    void vcardTextEscapes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        // Besides the backslash itself, the comma and the semicolon are escaped, because both can
        // separate values in a vCard property. The tab further down goes through as it is and does
        // not count as a dropped control.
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
        // The flag starts as false and must still be so afterwards: escaping is not dropping. The
        // same row is then read the other way, so a pair of texts in the data proves both
        // directions.
        bool dropped = false;
        QCOMPARE(VCardText(text, &dropped), escaped.toUtf8());
        QVERIFY(!dropped);
        QCOMPARE(UnescapeText(escaped), text);
    }

    // A note goes from the file's UTF-8 to the stored bytes with its escapes
    // undone, every line break CR LF, "?" for what the code page lacks: as a
    // card's NOTE (as written, where it has no line break, and in
    // quoted-printable), or as a CSV file's note.
    void noteBytesFromUtf8_data() {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<int>("escapes");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("replaced");
        // The enum is carried as an int in the column and turned back with TextEscapes(escapes) in
        // the test, so the numbers here and the casts there have to stay in step.
        const int none = int(TextEscapes::None);
        const int vcard = int(TextEscapes::VCard);
        const int v21 = int(TextEscapes::VCard21);
        // Both the small and the capital n stand for a line break, and an escaped colon loses its
        // backslash just as an escaped comma or semicolon does.
        QTest::newRow("escapes") << QByteArray("a\\nb\\Nc\\\\d\\,e\\;f\\:g") << vcard
                                 << QByteArray("a\r\nb\r\nc\\d,e;f:g") << 0;
        QTest::newRow("2.1 keeps \\n")
            << QByteArray("a\\nb\\;c") << v21 << QByteArray("a\\nb;c") << 0;
        // A backslash before a character that is no escape stays in the text together with that
        // character, and so does one at the very end with nothing after it. The ö between them
        // goes from two UTF-8 bytes to the single byte F6.
        QTest::newRow("other backslashes stay")
            << QByteArray("\\x\\\xC3\xB6\\") << vcard << QByteArray("\\x\\\xF6\\") << 0;
        QTest::newRow("no escapes in CSV")
            << QByteArray("a\\nb") << none << QByteArray("a\\nb") << 0;
        // In the stretch d CR CR LF e, the first CR is a break by itself and the CR LF after it is
        // another, giving two breaks and not three. At the end an escaped break is followed by a
        // real one, and they too make two.
        QTest::newRow("every break CR LF") << QByteArray("a\rb\nc\r\nd\r\r\ne\\n\n") << vcard
                                           << QByteArray("a\r\nb\r\nc\r\nd\r\n\r\ne\r\n\r\n") << 0;
        QTest::newRow("every break CR LF in CSV")
            << QByteArray("a\rb\nc\r\nd\r\r\ne\\n\n") << none
            << QByteArray("a\r\nb\r\nc\r\nd\r\n\r\ne\\n\r\n") << 0;
        // U+0080 is not in the code page, because byte 80 is the euro sign there; it becomes a
        // question mark, as do the Polish letter and the emoji. That makes three replaced. The
        // fourth question mark in the result is the text's own and is not counted. U+0081 on the
        // other hand has its byte and is kept.
        QTest::newRow("code page and not")
            << QByteArray("\xC3\xA5\xE2\x82\xAC\xC2\x81\xC2\x80\xC5\x82\xF0\x9F\x98\x80?") << none
            << QByteArray("\xE5\x80\x81???\?") << 3;
        // The break is the eighth byte here, and in the next row the backslash is the ninth, with
        // the two-byte letter last. They sit on either side of an eight-byte boundary, where code
        // that looks at several bytes at once could miss or double one.
        QTest::newRow("break before a block's end")
            << QByteArray("1234567\n12345678") << none << QByteArray("1234567\r\n12345678") << 0;
        QTest::newRow("escape after a block") << QByteArray("12345678\\n1234567\xC3\xA4") << vcard
                                              << QByteArray("12345678\r\n1234567\xE4") << 0;
        QTest::newRow("empty") << QByteArray() << vcard << QByteArray() << 0;
    }
    void noteBytesFromUtf8() {
        QFETCH(QByteArray, utf8);
        QFETCH(int, escapes);
        QFETCH(QByteArray, stored);
        QFETCH(int, replaced);
        QList<QByteArray> files;
        if (TextEscapes(escapes) == TextEscapes::None) {
            // Doubling the quotes and enclosing the field lets the note hold raw line breaks
            // without ending the row. The reader must undo the doubling before the bytes are
            // stored.
            QByteArray quoted = utf8;
            quoted.replace('"', "\"\"");
            files.append("EfterNamn,Anteckningar\r\nBerg,\"" + quoted + "\"\r\n");
        } else {
            const QByteArray card = TextEscapes(escapes) == TextEscapes::VCard21
                                        ? "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Berg\r\n"
                                        : "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Berg\r\n";
            // A raw line break would end the NOTE line and turn the rest of the text into a broken
            // property, so a text with one is tried in quoted-printable alone. Texts without one
            // are tried in both forms, and both must store the same bytes.
            if (!utf8.contains('\r') && !utf8.contains('\n'))
                files.append(card + "NOTE:" + utf8 + "\r\nEND:VCARD\r\n");
            QByteArray encoded;
            // Each byte is written as an equals sign and two hex digits, even where a plain letter
            // would do. Line breaks become =0D and =0A and stay within the one line, and a
            // backslash arrives as =5C, so the vCard escapes have to be undone after the decoding.
            for (const char c : utf8)
                encoded += '=' + QByteArray(1, c).toHex().toUpper();
            files.append(card + "NOTE;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:" + encoded +
                         "\r\nEND:VCARD\r\n");
        }
        for (const QByteArray& file : files) {
            const auto read = TextEscapes(escapes) == TextEscapes::None ? ReadPeopleCsv(file)
                                                                        : ReadPeopleVCard(file);
            QVERIFY(std::holds_alternative<ReadPeople>(read));
            const QList<ReadPerson>& people = std::get<ReadPeople>(read).people;
            QCOMPARE(people.size(), 1);
            QCOMPARE(people[0].comment, stored);
            QCOMPARE(people[0].commentReplaced, qsizetype(replaced));
        }
    }

    void vcardDropsControls() {
        bool dropped = false;
        // QStringLiteral takes its length from the literal, so the NUL in the middle does not cut
        // the text short. NUL, 1F and DEL are left out without anything in their place, and the
        // flag tells the caller that the output holds less than the input.
        QCOMPARE(VCardText(QStringLiteral("a\u0000b\u001Fc\u007F"), &dropped), "abc");
        QVERIFY(dropped);
    }

    void vcardComponents() {
        // Six separators that are not escaped give seven parts, the last one empty. The escaped
        // semicolon stays inside the street as a plain character.
        QCOMPARE(SplitComponents(u";;Storgatan 1\\; port B;UMEÅ;;903 26;"),
                 (QStringList{"", "", "Storgatan 1; port B", "UMEÅ", "", "903 26", ""}));
        // Two backslashes make one, and the semicolon after them is then free to separate. Looking
        // only at the character before a semicolon would take it for an escaped one and return a
        // single part.
        QCOMPARE(SplitComponents(u"a\\\\;b"), (QStringList{"a\\", "b"}));
        // 2.1 escapes only ";": \n is text there.
        QCOMPARE(SplitComponents(u"C:\\new;b", true), (QStringList{"C:\\new", "b"}));
    }

    // Folded lines are at most 75 octets, never split a character, and
    // unfold to the line as written.
    void vcardFolding_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("ASCII") << QString(200, u'x');
        // With NOTE: taking five octets, 35 of these characters fill the first line to exactly 75.
        // The row after next leaves a gap instead: 17 four-byte characters bring the line to 73,
        // and an eighteenth would pass the limit, so the line must end early.
        QTest::newRow("two-byte characters") << QString(100, u'å');
        // The single x fills the first line to exactly 75 octets with 23 euro signs after the five
        // of NOTE:. On the following lines the leading space takes one octet and 24 signs take 72,
        // which is 73; a break at 75 would cut the next sign in two.
        QTest::newRow("three-byte characters at odd offsets") << "x" + QString(90, u'€');
        QTest::newRow("four-byte characters") << QString::fromUtf8("😀").repeated(40);
        QTest::newRow("exactly 75") << QString(75 - 5, u'y');
    }
    void vcardFolding() {
        QFETCH(QString, value);
        QByteArray out;
        AppendContentLine(out, "NOTE", value.toUtf8());
        QVERIFY(out.endsWith("\r\n"));
        // Cutting off the final CR LF first keeps the split from giving an empty last piece. Since
        // the split is at LF alone, each line but the last still ends in its CR, which the loop
        // checks for and removes before it measures.
        const QList<QByteArray> lines = out.chopped(2).split('\n');
        QByteArray unfolded;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QByteArray line = lines[i];
            if (i + 1 < lines.size()) {
                QVERIFY(line.endsWith('\r'));
                line.chop(1);
            }
            // The length is measured without the line end but with the leading space of a
            // continuation line, as that space counts towards the 75 octets.
            QVERIFY2(line.size() <= 75, line.constData());
            // Each line has to be valid UTF-8 by itself. A fold inside a character would still
            // unfold to the right text, so the comparison at the end could not show it.
            QVERIFY(QByteArrayView(line).isValidUtf8());
            if (i > 0) {
                QVERIFY(line.startsWith(' '));
                line = line.mid(1);
            }
            unfolded += line;
        }
        QCOMPARE(QString::fromUtf8(unfolded), "NOTE:" + value);
    }

    void csvSeparator_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("separator");
        // The heading line decides. The semicolon in the data line below it belongs to a name, and
        // the next row has the same thing the other way round with a comma in the data.
        QTest::newRow("commas") << "EfterNamn,FörNamn\r\nBerg;Ek,Anna\r\n" << QChar(u',');
        QTest::newRow("semicolons") << "EfterNamn;FörNamn;Ort\r\nBerg,Ek;Anna;Umeå\r\n"
                                    << QChar(u';');
        // The two semicolons inside the quotes are more than nothing but do not count, so the two
        // commas outside win. With no separator at all, as in the next row, the comma is the
        // answer.
        QTest::newRow("quoted separators do not count") << "\"a;b;c\",d,e\r\n" << QChar(u',');
        QTest::newRow("one column") << "EfterNamn\r\nBerg\r\n" << QChar(u',');
    }
    void csvSeparator() {
        QFETCH(QString, text);
        QFETCH(QChar, separator);
        QCOMPARE(QChar::fromLatin1(CsvSeparatorOf(text.toUtf8())), separator);
    }

    // A cell a spreadsheet would run as a formula, or read as a number in
    // the spreadsheet form, is written with an apostrophe that reading
    // takes off again.
    void formulaGuard_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numbersAsText");
        QTest::addColumn<QString>("cell");
        // The first five rows are cells that begin with =, @, +, - or a tab and go on as something
        // other than a plain number. They get their apostrophe even when numbersAsText is false,
        // since this part of the guard does not depend on the form written.
        QTest::newRow("command") << "=cmd|' /C calc'!A0" << false << "'=cmd|' /C calc'!A0";
        QTest::newRow("at") << "@SUM(A1:A9)" << false << "'@SUM(A1:A9)";
        QTest::newRow("plus") << "+HYPERLINK(\"x\")" << false << "'+HYPERLINK(\"x\")";
        QTest::newRow("minus") << "-2+3" << false << "'-2+3";
        QTest::newRow("tab") << "\t=1" << false << "'\t=1";
        // A sign followed by nothing but digits and the marks used in phone numbers is left alone
        // in the plain form. The spreadsheet form guards the same text, because a spreadsheet
        // would read it as a number and lose the plus and the spaces.
        QTest::newRow("phone with +, plain form") << "+46 8 123" << false << "+46 8 123";
        QTest::newRow("phone with + and (0), plain form")
            << "+46 (0)70-123.45" << false << "+46 (0)70-123.45";
        QTest::newRow("phone with +, spreadsheet") << "+46 8 123" << true << "'+46 8 123";
        QTest::newRow("a negative number, plain form") << "-5" << false << "-5";
        // One word after the number is enough to make it unlike a phone number, so the cell is
        // guarded. The same goes for a second sign, as in the next row, since that would be worked
        // out as a sum.
        QTest::newRow("minus before a word") << "-1 Gatan" << false << "'-1 Gatan";
        QTest::newRow("plus before a formula") << "+1+1" << false << "'+1+1";
        QTest::newRow("a sign alone") << "+" << false << "+";
        // The text already looks like a guarded cell. It gets one more apostrophe, and reading
        // takes off just that one, giving back the apostrophe that belongs to the text. Without
        // the second one, the text would come back as a bare phone number.
        QTest::newRow("apostrophe before a phone's +") << "'+46 8" << false << "''+46 8";
        QTest::newRow("postal code, plain form") << "012 34" << false << "012 34";
        QTest::newRow("postal code, spreadsheet") << "012 34" << true << "'012 34";
        QTest::newRow("name") << "Berg" << true << "Berg";
        // An apostrophe before an ordinary letter cannot be mistaken for a guard, so nothing is
        // added and reading must leave it where it is, in the spreadsheet form too.
        QTest::newRow("apostrophe name") << "'t Hooft" << true << "'t Hooft";
        QTest::newRow("apostrophe before =") << "'=x" << false << "''=x";
        // Two apostrophes at the start get a third, whatever follows them, whereas one standing
        // alone stays as it is.
        QTest::newRow("two apostrophes") << "''x" << false << "'''x";
        QTest::newRow("apostrophe alone") << "'" << false << "'";
        QTest::newRow("empty") << "" << true << "";
        QTest::newRow("= inside") << "a=b" << false << "a=b";
    }
    void formulaGuard() {
        QFETCH(QString, text);
        QFETCH(bool, numbersAsText);
        QFETCH(QString, cell);
        // The cell goes through the real writer and reader, so quotes and commas in it are already
        // undone when it is compared. CsvRows does not take guards off; that is a separate step,
        // tried on the next lines, and it must return the text both for cells that were guarded
        // and for those that were not.
        const auto read = CsvRows(CsvRecordOf({text}, u',', numbersAsText));
        QVERIFY(std::holds_alternative<Rows>(read));
        QCOMPARE(std::get<Rows>(read), Rows{{cell}});
        QCOMPARE(QString::fromUtf8(WithoutFormulaGuard(cell.toUtf8())), text);
    }

    // Each fixture file, read as import reads it and fitted to the
    // register as import stores it: the boxes and the comment.
    void fixtureFiles_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("boxes");
        // The comment begins with the file's own note. After it come labelled lines for what found
        // no box, joined by CR LF, so both their wording and their order are fixed by these rows.
        // The last column tells whether the file had to be read as Windows-1252.
        QTest::addColumn<QString>("comment");
        QTest::addColumn<bool>("cp1252");
        QTest::newRow("Android 2.1, quoted-printable UTF-8, PREF, photo")
            << "android-2.1.vcf" << 0
            << QStringList{"Öberg",    "Åsa Maria",        "Västra Långgatan 12", "413 27",
                           "Göteborg", "+46 70 123 45 67", "asa.oberg@example.se"}
            << "Träffades på mässan.\r\nRing efter 17.\r\nTelefon (hem): 08-12 34 56\r\nLand: "
               "Sverige\r\nFödelsedag: 1980-05-17"
            << false;
        QTest::newRow("Android 2.1, no PREF on TEL: the first")
            << "android-2.1.vcf" << 1
            << QStringList{"Lind", "Per", "", "", "", "031-70 80 90", "per.lind@firma.se"}
            << "Telefon (mobil): 0731-23 45 67\r\nE-post (hem): per@example.se\r\nOrganisation: "
               "Firma AB, Ekonomi\r\nTitel: Controller"
            << false;
        QTest::newRow("iPhone 3.0, CR CR LF, groups and their labels, type=pref")
            << "iphone-3.0.vcf" << 0
            << QStringList{"Ström",   "Karin",        "Kungsgatan 5",    "753 21",
                           "Uppsala", "08-555 66 77", "karin@example.se"}
            << "Beställer semlor\r\nvarje februari, alltid 12.\r\nTelefon (mobil): 070-111 22 "
               "33\r\nLand: Sverige\r\nOrganisation: Ströms Bageri\r\nWebbadress (hemsida): "
               "http://www.strom.example"
            << false;
        QTest::newRow("Outlook 2.1, Windows-1252, quoted-printable address of two lines")
            << "outlook-2.1-windows-1252.vcf" << 0
            << QStringList{"Åkesson", "Göran",      "Hantverkarvägen 3, Box 12", "541 30",
                           "Skövde",  "08-123 456", "goran@maleri.example"}
            << "Offert skickad 12/3.\r\nRing tillbaka.\r\nTelefon (mobil): 070-987 65 43\r\nLand: "
               "Sverige\r\nOrganisation: Åkessons Måleri AB\r\nTitel: Målarmästare"
            << true;
        // With the whole address in one part there is nothing that says which piece is the town or
        // the postal code. The text goes into Adress as it is, with its line breaks turned into
        // commas, and PostNr and Ort stay empty instead of being guessed from it.
        QTest::newRow("Gmail 3.0, the whole address in the extended part")
            << "gmail-3.0.vcf" << 0
            << QStringList{"Holm",
                           "Lena",
                           "Storgatan 8, 2 tr, 852 30 Sundsvall",
                           "",
                           "",
                           "073-444 55 66",
                           "lena.holm@gmail.example"}
            << "Kusin till Per.\r\nE-post (arbete): lena@jobb.example\r\nOrganisation: Sundsvalls "
               "kommun\r\nFödelsedag: 1975-11-30"
            << false;
        QTest::newRow("Thunderbird 4.0, PREF=1, extended part before the street")
            << "thunderbird-4.0.vcf" << 0
            << QStringList{"Doe",
                           "John",
                           "222 Broadway, Suite 100",
                           "10038",
                           "New York",
                           "+1 917 555 0199",
                           "john.doe@example.com"}
            << "Met at the conference.\r\nTelefon (arbete): +1 212 555 0100\r\nRegion: NY\r\nLand: "
               "United States\r\nOrganisation: Example Corp."
            << false;
        QTest::newRow("4.0, tel: URIs, quoted TYPE list, post box")
            << "uri-4.0.vcf" << 0
            << QStringList{"Berg",  "Nils",          "Box 7, Bergsvägen 2", "503 30",
                           "Borås", "+46-70-765-43", "nils@example.org"}
            << "Titel före namnet: Dr.\r\nÅrsdag: 20010615\r\nTelefon (hem): "
               "+46-8-123-45\r\nWebbadress: https://berg.example"
            << false;
        QTest::newRow("abook, no VERSION")
            << "abook-no-version.vcf" << 0
            << QStringList{"Sund",  "Eva",         "Sjövägen 4",      "972 31",
                           "LULEÅ", "0920-123 45", "eva@sund.example"}
            << "rad 1\r\nrad 2, med komma\r\nTelefon (mobil): 070-222 33 44" << false;
        QTest::newRow("Evolution 3.0, LF, a folded note")
            << "evolution-3.0.vcf" << 0
            << QStringList{"Nyström",  "Olle",         "Industrigatan 14",     "652 21",
                           "Karlstad", "054-12 34 56", "olle@verkstad.example"}
            << "En lång anteckning som viks över flera rader eftersom den är längre än sjuttiofem "
               "oktetter, precis som Evolution gör."
            << false;
        QTest::newRow("Google CSV, values between :::")
            << "google.csv" << 0
            << QStringList{"Ek",    "Maja",          "Björkvägen 3",   "123 45",
                           "Solna", "070-555 12 34", "maja@example.se"}
            << "Rad ett\r\nRad två\r\nGrupper: Vänner\r\nTelefon (mobil): 070-555 98 76\r\nTelefon "
               "(hem): 08-77 66 55\r\nE-post (arbete): maja@ekco.example\r\nLand: "
               "Sverige\r\nOrganisation: Ek & Co\r\nTitel: VD\r\nFödelsedag: "
               "1985-03-04\r\nWebbadress (Profile): https://maja.example\r\nSmeknamn: Majsan"
            << false;
        QTest::newRow("Outlook CSV, Windows-1252, its unset values left out")
            << "outlook.csv" << 0
            << QStringList{"Åkesson", "Göran",         "Hantverkarvägen 3, Box 12", "541 30",
                           "Skövde",  "070-987 65 43", "goran@maleri.example"}
            << "Offert skickad.\r\nRing tillbaka.\r\nGrupper: Kunder\r\nTelefon (arbete, fax): "
               "0500-12 34 00\r\nTelefon (arbete): 0500-12 34 56\r\nLand: Sverige\r\nOrganisation: "
               "Åkessons Måleri AB\r\nTitel: Målarmästare\r\nFödelsedag: 1962-04-01"
            << true;
        QTest::newRow("spreadsheet CSV, semicolons, the window's labels")
            << "kalkylark.csv" << 0
            << QStringList{"Öst",    "Märta",         "Ängsvägen 2",     "012 34",
                           "ÖREBRO", "0701-23 45 67", "marta@example.se"}
            << "Första raden; andra\r\nTredje" << true;
        // The second row of the sheet has its phone number with a plus and its postal code with a
        // leading zero, and its note looks like a formula. All three come out without an
        // apostrophe in front.
        QTest::newRow("spreadsheet CSV, guards taken off")
            << "kalkylark.csv" << 1 << QStringList{"Vik",           "Ulf",   "Strandv. 9",
                                                   "045 67",        "YSTAD", "+46 411 123 45",
                                                   "ulf@example.se"}
            << "=inte en formel" << true;
        QTest::newRow("Google Contacts 3.0, 1")
            << "google-contacts-3.0.vcf" << 0
            << QStringList{"Sjöberg",
                           "Karin",
                           "Drottninggatan 14",
                           "702 10",
                           "Örebro",
                           "+46 70 222 22 22",
                           "karin.sjoberg@example.se"}
            << "Lånar ut deckare.\r\nGrupper: Bokcirkeln\r\nTelefon (arbete): 019-17 20 "
               "00\r\nE-post (arbete): karin@bibliotek.example\r\nLand: Sverige\r\nOrganisation: "
               "Örebro stadsbibliotek\r\nTitel: Bibliotekarie\r\nFödelsedag: "
               "1979-09-02\r\nWebbadress (Blogg): https://kajsa.example\r\nSmeknamn: Kajsa"
            << false;
        // The name box takes 20 characters, and the organisation's name is one longer. The box
        // gets the first 20, ending in the A of AB, while the comment keeps the name in full, so
        // the cut loses nothing.
        QTest::newRow("Google Contacts 3.0, 2")
            << "google-contacts-3.0.vcf" << 1
            << QStringList{"Rörmokarn i Örebro A",  "", "", "", "", "019-12 34 56",
                           "jour@rormokarn.example"}
            << "Organisation: Rörmokarn i Örebro AB" << false;
        QTest::newRow("Google Contacts CSV 2024, 1")
            << "google-2024.csv" << 0
            << QStringList{"Sjöberg",
                           "Karin",
                           "Drottninggatan 14",
                           "702 10",
                           "Örebro",
                           "+46 70 222 22 22",
                           "karin.sjoberg@example.se"}
            << "Lånar ut deckare.\r\nGrupper: Bokcirkeln\r\nFoto: "
               "https://lh3.googleusercontent.com/contacts/AO5hP3k\r\nTelefon (arbete): 019-17 20 "
               "00\r\nLand: Sverige\r\nOrganisation: Örebro stadsbibliotek\r\nTitel: "
               "Bibliotekarie\r\nFödelsedag: 1979-09-02\r\nSmeknamn: Kajsa"
            << false;
        // The same business as in the vCard above, exported as CSV, must give the same boxes and
        // the same comment, cut included.
        QTest::newRow("Google Contacts CSV 2024, 2")
            << "google-2024.csv" << 1
            << QStringList{"Rörmokarn i Örebro A",  "", "", "", "", "019-12 34 56",
                           "jour@rormokarn.example"}
            << "Organisation: Rörmokarn i Örebro AB" << false;
        QTest::newRow("Apple Contacts macOS 14, 1")
            << "apple-macos-3.0.vcf" << 0
            << QStringList{"Wallin",    "Erik",          "Sveavägen 20",          "111 57",
                           "Stockholm", "073-123 45 67", "erik.wallin@example.se"}
            << "Datum (årsdag): 2012-06-16\r\nTelefon (Stugan): 08-765 43 21\r\nLand: Sverige"
            << false;
        QTest::newRow("Apple Contacts macOS 14, 2")
            << "apple-macos-3.0.vcf" << 1
            << QStringList{"Cykelverkstan", "", "", "", "", "08-30 30 30", ""}
            << "Organisation: Cykelverkstan" << false;
        QTest::newRow("Samsung phone 2.1, 1")
            << "samsung-2.1.vcf" << 0
            << QStringList{"Åström", "Lena", "", "", "", "+46702333333", "lena.astrom@example.se"}
            << "Telefon (hem): 0046 8 55 44 33" << false;
        QTest::newRow("Samsung phone 2.1, 2")
            << "samsung-2.1.vcf" << 1
            << QStringList{"Persson", "Bo", "", "", "", "070-444 44 44", ""} << "" << false;
        QTest::newRow("Nextcloud 4.0, 1")
            << "nextcloud-4.0.vcf" << 0 << QStringList{"Ekström",
                                                       "Maria",
                                                       "Storgatan 3",
                                                       "903 26",
                                                       "Umeå",
                                                       "+46-70-555-66-77",
                                                       "maria@ekstrom.example"}
            << "Språk: sv\r\nTidszon: Europe/Stockholm\r\nPlats: geo:63.8258,20.2630\r\nKalender: "
               "https://moln.example/remote.php/dav/calendars/maria/personal/\r\nLand: Sverige"
            << false;
        QTest::newRow("Nextcloud 4.0, 2")
            << "nextcloud-4.0.vcf" << 1
            << QStringList{"Umeå Bokhandel", "", "", "", "", "+46-90-12-34-56", ""}
            << "Organisation: Umeå Bokhandel\r\nWebbadress: https://bokhandel.example" << false;
        QTest::newRow("Outlook.com CSV, 1")
            << "outlook-com.csv" << 0 << QStringList{"Dahl",
                                                     "Sven",
                                                     "Kungsgatan 40",
                                                     "753 21",
                                                     "Uppsala",
                                                     "070-888 77 66",
                                                     "sven.dahl@outlook.example"}
            << "Kund sedan 2019.\r\nTelefon (arbete): 018-50 60 70\r\nE-post: "
               "sven@dahl.example\r\nLand: Sverige\r\nOrganisation: Dahl & Son\r\nTitel: "
               "Säljare\r\nFödelsedag: 1970-01-15"
            << false;
        QTest::newRow("Thunderbird 115 CSV, 1")
            << "thunderbird-115.csv" << 0
            << QStringList{"Berg",     "Gunnel",        "Älvgatan 7, lgh 1102",  "652 25",
                           "Karlstad", "070-999 88 77", "gunnel.berg@example.se"}
            << "Träffas på torsdagar.\r\nTelefon (arbete): 054-77 88 99\r\nTelefon (hem): 054-11 "
               "22 33\r\nE-post: gunnel@jobbet.example\r\nLand: Sverige\r\nOrganisation: Värmlands "
               "Revision\r\nTitel: Redovisningsekonom\r\nFödelsedag: 1966-04-09"
            << false;
        // The row has no name, only an address for mail. The part before the @ becomes EfterNamn,
        // and the address itself still fills its own box.
        QTest::newRow("Thunderbird 115 CSV, 2")
            << "thunderbird-115.csv" << 1
            << QStringList{"nyhetsbrev", "", "", "", "", "", "nyhetsbrev@butiken.se"} << ""
            << false;
        // The expected values are those of the file with English headings above, letter for
        // letter. Only the headings differ, so a heading that is not recognised shows up as a
        // difference between the two rows.
        QTest::newRow("Thunderbird 115 CSV, Swedish, 1")
            << "thunderbird-115-sv.csv" << 0
            << QStringList{"Berg",     "Gunnel",        "Älvgatan 7, lgh 1102",  "652 25",
                           "Karlstad", "070-999 88 77", "gunnel.berg@example.se"}
            << "Träffas på torsdagar.\r\nTelefon (arbete): 054-77 88 99\r\nTelefon (hem): 054-11 "
               "22 33\r\nE-post: gunnel@jobbet.example\r\nLand: Sverige\r\nOrganisation: Värmlands "
               "Revision\r\nTitel: Redovisningsekonom\r\nFödelsedag: 1966-04-09"
            << false;
        QTest::newRow("LibreOffice Calc, Swedish, 1")
            << "libreoffice-calc-sv.csv" << 0
            << QStringList{"Holm",   "Anna Lisa",     "Byvägen 2",           "820 60",
                           "Delsbo", "070-121 21 21", "anna.holm@example.se"}
            << "Har nyckel till stugan" << false;
        QTest::newRow("LibreOffice Calc, Swedish, 2")
            << "libreoffice-calc-sv.csv" << 1
            << QStringList{"Lindqvist", "Per Olof",         "Åsgatan 11",          "791 71",
                           "Falun",     "+46 70 343 43 43", "PO@Lindqvist.example"}
            << "" << false;
        QTest::newRow("Outlook 2003 2.1, an FBURL with a form feed, 1")
            << "outlook-2003-2.1.vcf" << 0 << QStringList{"Öhman",
                                                          "Gunilla",
                                                          "Storgatan 9",
                                                          "931 30",
                                                          "Skellefteå",
                                                          "0910-123 45",
                                                          "gunilla@blommor.example"}
            << "Telefon (mobil): 070-565 65 65\r\nLand: Sverige\r\nOrganisation: Öhmans Blommor"
            << true;
        QTest::newRow("Outlook CSV, Swedish, 1")
            << "outlook-sv.csv" << 0
            << QStringList{"Nordin",
                           "Ingrid",
                           "Skogsstigen 12",
                           "974 33",
                           "Luleå",
                           "070-717 17 17",
                           "ingrid@nordinsbygg.example"}
            << "Ring före 9.\r\nGrupper: Kunder\r\nTelefon (arbete): 0920-20 30 40\r\nTelefon "
               "(hem): 0920-55 66 77\r\nE-post: ingrid.nordin@example.se\r\nLand: "
               "Sverige\r\nAdress (arbete): Industrivägen 4, 972 38 Luleå, "
               "Sverige\r\nOrganisation: Nordins Bygg AB\r\nTitel: Projektledare\r\nFödelsedag: "
               "1972-08-30"
            << true;
        QTest::newRow("Excel, Swedish headings, 1")
            << "excel-sv.csv" << 0
            << QStringList{"Strand",    "Olof",          "Hamngatan 1",           "451 30",
                           "Uddevalla", "0709-10 11 12", "olof.strand@example.se"}
            << "Seglar på somrarna" << false;
        QTest::newRow("Excel, Swedish headings, 2")
            << "excel-sv.csv" << 1 << QStringList{"Ek", "Britt", "", "", "", "", "britt@ek.example"}
            << "" << false;
        QTest::newRow("spreadsheet, more Swedish headings, 1")
            << "kalkylark-rubriker.csv" << 0
            << QStringList{"Mört",     "Kalle",        "Sjögatan 5",        "411 01",
                           "Göteborg", "031-22 33 44", "kalle@mort.example"}
            << "Fiskar gärna\r\nE-post: kalle.m@jobb.example" << false;
    }
    void fixtureFiles() {
        QFETCH(QString, file);
        QFETCH(int, index);
        QFETCH(QStringList, boxes);
        QFETCH(QString, comment);
        QFETCH(bool, cp1252);
        // The format is taken from the file's ending, as there are just two kinds of fixture.
        // ReadImportInput covers opening, decoding and reading, so the cp1252 flag checked below
        // is the one an import would see.
        auto input =
            ReadImportInput(FixturePath(file),
                            file.endsWith(u".csv") ? ExchangeFormat::Csv : ExchangeFormat::VCard);
        QVERIFY(std::holds_alternative<ImportInput>(input));
        QCOMPARE(std::get<ImportInput>(input).cp1252, cp1252);
        const ImportPlan plan = PlanImport(std::get<ImportInput>(input).read.people);
        // The index is checked before it is used, so a file that gives fewer records fails the row
        // instead of reading past the end of the list.
        QVERIFY(index < plan.records.size());
        const PlannedRecord& r = plan.records[index];
        QCOMPARE(Boxes(r.record), boxes);
        QCOMPARE(FromCp1252(r.comment), comment);
    }

    // Each new fixture file through the door import uses (the file read,
    // planned, the people twice in it set aside): the whole report, line by
    // line, in the program's own English.
    void fixtureReports_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("report");
        // A person's line gives where the card or row begins and the name as stored. The indented
        // lines below it belong to that person. People about whom there is nothing to say are left
        // out of the report altogether.
        QTest::newRow("Google Contacts 3.0")
            << "google-contacts-3.0.vcf"
            << QStringList{"Line 1: Sjöberg, Karin",
                           "  kept in Anteckningar: Grupper, Telefon (arbete), E-post (arbete), "
                           "Land, Organisation, Titel, Födelsedag, Webbadress (Blogg), Smeknamn",
                           "  not kept (no place for them): Foto",
                           "Line 20: Rörmokarn i Örebro A, ",
                           "  EfterNamn: cut to 20 characters: \"Rörmokarn i Örebro A\"",
                           "  kept in Anteckningar: Organisation",
                           "  no name of a person: named after the organisation"};
        QTest::newRow("Google Contacts CSV 2024")
            << "google-2024.csv"
            << QStringList{"Line 2: Sjöberg, Karin",
                           "  kept in Anteckningar: Grupper, Foto, Telefon (arbete), Land, "
                           "Organisation, Titel, Födelsedag, Smeknamn",
                           "Line 5: Rörmokarn i Örebro A, ",
                           "  EfterNamn: cut to 20 characters: \"Rörmokarn i Örebro A\"",
                           "  kept in Anteckningar: Organisation",
                           "  no name of a person: named after the organisation"};
        QTest::newRow("Apple Contacts macOS 14")
            << "apple-macos-3.0.vcf"
            << QStringList{"Line 1: Wallin, Erik",
                           "  kept in Anteckningar: Datum (årsdag), Telefon (Stugan), Land",
                           "  not kept (no place for them): unknown item X-SOCIALPROFILE, Foto",
                           "Line 18: Cykelverkstan, ",
                           "  kept in Anteckningar: Organisation",
                           "  no name of a person: named after the organisation"};
        QTest::newRow("Samsung phone 2.1")
            << "samsung-2.1.vcf"
            << QStringList{
                   "Line 16: Åström, Lena is the same person as on line 1 and is not added twice",
                   "Line 1: Åström, Lena", "  kept in Anteckningar: Telefon (hem)",
                   "  not kept (no place for them): unknown item X-ANDROID-CUSTOM"};
        // A card skipped while reading comes first in the report, before the people, although its
        // line number is higher than the first person's.
        QTest::newRow("Nextcloud 4.0")
            << "nextcloud-4.0.vcf"
            << QStringList{"Line 16: skipped: the group of contacts \"Bokcirkeln\", not a person "
                           "(KIND:group).",
                           "Line 1: Ekström, Maria",
                           "  kept in Anteckningar: Språk, Tidszon, Plats, Kalender, Land",
                           "Line 25: Umeå Bokhandel, ",
                           "  kept in Anteckningar: Organisation, Webbadress",
                           "  no name of a person: named after the organisation"};
        QTest::newRow("Outlook.com CSV")
            << "outlook-com.csv"
            << QStringList{"Line 2: Dahl, Sven", "  kept in Anteckningar: Telefon (arbete), "
                                                 "E-post, Land, Organisation, Titel, Födelsedag"};
        QTest::newRow("Thunderbird 115 CSV")
            << "thunderbird-115.csv"
            << QStringList{"Line 2: Berg, Gunnel",
                           "  kept in Anteckningar: Telefon (arbete), Telefon (hem), E-post, Land, "
                           "Organisation, Titel, Födelsedag",
                           "Line 3: nyhetsbrev, ", "  no name: named after the e-mail address"};
        QTest::newRow("Thunderbird 115 CSV, Swedish")
            << "thunderbird-115-sv.csv"
            << QStringList{"Line 2: Berg, Gunnel",
                           "  kept in Anteckningar: Telefon (arbete), Telefon (hem), E-post, Land, "
                           "Organisation, Titel, Födelsedag"};
        // An empty list is a real expectation: everything in the file went into its own box or was
        // a plain note, so the report must say nothing.
        QTest::newRow("LibreOffice Calc, Swedish") << "libreoffice-calc-sv.csv" << QStringList{};
        // A remark about the file as a whole, here its encoding, opens the report and carries the
        // file's name instead of a line number.
        QTest::newRow("Outlook 2003 2.1, an FBURL with a form feed")
            << "outlook-2003-2.1.vcf"
            << QStringList{
                   "outlook-2003-2.1.vcf: the file is not UTF-8; it was read as Windows-1252.",
                   "Line 1: Öhman, Gunilla",
                   "  kept in Anteckningar: Telefon (mobil), Land, Organisation",
                   "  left out, holding a control character that no box takes: Kalender "
                   "(ledig/upptagen)"};
        QTest::newRow("Outlook CSV, Swedish")
            << "outlook-sv.csv"
            << QStringList{"outlook-sv.csv: the file is not UTF-8; it was read as Windows-1252.",
                           "Line 2: Nordin, Ingrid",
                           "  kept in Anteckningar: Grupper, Telefon (arbete), Telefon (hem), "
                           "E-post, Land, Adress (arbete), Organisation, Titel, Födelsedag"};
        QTest::newRow("Excel, Swedish headings") << "excel-sv.csv" << QStringList{};
        QTest::newRow("spreadsheet, more Swedish headings")
            << "kalkylark-rubriker.csv"
            << QStringList{"Line 2: Mört, Kalle", "  kept in Anteckningar: E-post"};
    }
    void fixtureReports() {
        QFETCH(QString, file);
        QFETCH(QStringList, report);
        const QString path = QDir(QStringLiteral(ADRESS_CARDS_DIR)).filePath(file);
        auto input = ReadImportInput(path, file.endsWith(u".csv") ? ExchangeFormat::Csv
                                                                  : ExchangeFormat::VCard);
        QVERIFY(std::holds_alternative<ImportInput>(input));
        ImportInput& in = std::get<ImportInput>(input);
        // The people are moved into the plan, so after this line the input may no longer hold
        // them. The report is made from the plan for the people and from the input for the rest,
        // such as the skipped cards and the encoding.
        ImportPlan plan = PlanImport(std::move(in.read.people));
        QVERIFY(SetAsideKnown(plan, nullptr, false));
        // The whole list is compared, so a changed word, a changed order or one extra line in the
        // report fails the row.
        QCOMPARE(ImportReportLines(file, in, plan), report);
    }

    // Every fixture file imported twice: the second time adds nobody, says
    // that they are all in the register already, and ends well; --dry-run
    // says the same, and --add-existing adds them all again.
    void secondImportAddsNobody_data() {
        QTest::addColumn<QString>("file");
        for (const QString& name : FixtureNames())
            QTest::newRow(qPrintable(name)) << name;
    }
    void secondImportAddsNobody() {
        QFETCH(QString, file);
        QTemporaryDir dir;
        const QString input = QDir(QStringLiteral(ADRESS_CARDS_DIR)).filePath(file);
        const QString data = dir.filePath(QStringLiteral("r.dat"));
        // The first import makes the register that the rest of the test is measured against. Each
        // run has its own temporary directory, so no row sees another's register.
        const Run first = AdressPrinting({QStringLiteral("import"), input, data});
        if (first.status != 0)
            QSKIP("a file of nobody to add"); // its own test says why
        const qsizetype size = ReadBytes(data).size();
        QVERIFY(size > 0);
        // Kept to show later that the comment file is unchanged to the byte. Its size alone would
        // not reveal a comment rewritten in place.
        const QByteArray comments = ReadBytes(dir.filePath(QStringLiteral("r.cmt")));

        // A record takes 200 bytes in the data file, so the size gives the number of people
        // without the tool being asked. formatFromName relies on the same size for its register of
        // one.
        const int people = int(size / 200);
        // "N already in the register and not added.", whatever N is: a
        // card twice in the file is there twice.
        const QString known = Msg::KnownSummary(1, 0, false).section(u' ', 1);
        const Run dry =
            AdressPrinting({QStringLiteral("import"), QStringLiteral("--dry-run"), input, data});
        QCOMPARE(dry.status, 0);
        QVERIFY2(dry.out.contains(Msg::DryRunSummary(0, 0, 0).section(u' ', 0, 1)) &&
                     dry.out.contains(known),
                 qPrintable(dry.out));
        const Run second = AdressPrinting({QStringLiteral("import"), input, data});
        QCOMPARE(second.status, 0);
        QVERIFY2(second.out.contains(known), qPrintable(second.out));
        // Each record of the register must be named as the one somebody matched. The text up to
        // the first parenthesis, which has the person's own line and name, is cut away, so that
        // the part with the register's number is what is looked for.
        for (int line = 1; line <= people; ++line)
            QVERIFY2(second.out.contains(
                         Msg::KnownInRegister(0, QString(), line, false).section(u'(', 1)),
                     qPrintable(second.out));
        QCOMPARE(ReadBytes(data).size(), size);
        QCOMPARE(ReadBytes(dir.filePath(QStringLiteral("r.cmt"))), comments);

        const Run anyway = AdressPrinting(
            {QStringLiteral("import"), QStringLiteral("--add-existing"), input, data});
        QCOMPARE(anyway.status, 0);
        // Everyone again, a card that is twice in the file twice.
        QVERIFY(ReadBytes(data).size() >= 2 * size);
    }

    // Every fixture file imported, exported, imported again and exported
    // again: the two exports are the same bytes (but for the UIDs, which
    // name the register), and the second import holds each comment line as
    // often as the first: what became a property of its own came back as
    // the same one line.
    void exportImportExportIsAFixedPoint_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("vcard4");
        for (const QString& name : FixtureNames()) {
            // Each file gives two rows, one for each vCard version, because the versions write
            // phones and preferences differently and each has to be stable by itself.
            QTest::newRow(qPrintable(name + u", 3.0"_s)) << name << false;
            QTest::newRow(qPrintable(name + u", 4.0"_s)) << name << true;
        }
    }
    void exportImportExportIsAFixedPoint() {
        QFETCH(QString, file);
        QFETCH(bool, vcard4);
        QTemporaryDir dir;
        const QString input = QDir(QStringLiteral(ADRESS_CARDS_DIR)).filePath(file);
        const QString first = dir.filePath(u"first.dat"_s);
        if (AdressPrinting({u"import"_s, input, first}).status != 0)
            QSKIP("a file of nobody to add");
        // The comparison inside this lambda returns from the lambda and not from the test when it
        // fails. The failure is still recorded, but the steps after the call go on with whatever
        // file is there.
        const auto exportOf = [&](const QString& data, const QString& out) {
            QStringList arguments{u"export"_s, u"--format"_s, u"vcard"_s, u"-o"_s, out, data};
            // Position 3 is just after the value of --format and before -o. Any place that parted
            // an option from its value would change the meaning of the command line.
            if (vcard4)
                arguments.insert(3, u"--vcard4"_s);
            const Run run = AdressPrinting(arguments);
            QCOMPARE(run.status, 0);
        };
        const QString once = dir.filePath(u"once.vcf"_s);
        exportOf(first, once);
        const QString second = dir.filePath(u"second.dat"_s);
        const Run again = AdressPrinting({u"import"_s, once, second});
        QVERIFY2(again.status == 0, qPrintable(again.out));
        const QString twice = dir.filePath(u"twice.vcf"_s);
        exportOf(second, twice);
        // The UID is made from the register's path and the record's number, as recordUid shows, so
        // first.dat and second.dat cannot give the same ones. The line is 4 + 9 + 36 = 49 octets,
        // below the 75 where folding starts, so one pattern up to the line end removes it whole.
        const auto withoutUids = [](QByteArray bytes) {
            static const QRegularExpression uid(u"UID:[^\r]*\r\n"_s);
            return QString::fromUtf8(bytes).remove(uid);
        };
        QCOMPARE(withoutUids(ReadBytes(twice)), withoutUids(ReadBytes(once)));

        // Gives the comment of each record as a sorted list of lines. Sorting makes a line that
        // moved within its comment count as the same, while a line that was lost or doubled still
        // shows.
        const auto commentLines = [](const QString& data) {
            QList<QStringList> lines;
            // The comment file has the data file's name with another ending, so cutting the last
            // three letters of first.dat and adding cmt gives first.cmt.
            auto files = OpenRegisterForReading(data, data.chopped(3) + u"cmt"_s);
            if (!files)
                return lines;
            const qint32 count = *CountSlots(*files->DataFile);
            // Records are numbered from 1 up to and including the count. The comment is found
            // through the position and length held in the record itself.
            for (qint32 slot = 1; slot <= count; ++slot) {
                const AdressPost record = *ReadSlot(*files->DataFile, slot);
                QStringList l = FromCp1252(*ReadCommentBytes(*files->CommentFile, record.CommentPos,
                                                             record.CommentLen))
                                    .split(u"\r\n"_s);
                l.sort();
                lines.append(l);
            }
            return lines;
        };
        QCOMPARE(commentLines(second), commentLines(first));
    }

    // Each labelled line import writes, and the property an export makes of
    // it again: its name, TYPE values, a label of the user's own and the
    // value; lines of other labels, and values the property cannot carry,
    // stay in the note.
    void noteLineAsProperty_data() {
        QTest::addColumn<QString>("line");
        // A row with an empty name expects that the line stays in the note. The columns after it
        // are then not looked at, as the test returns once it has seen that there is no property.
        QTest::addColumn<QString>("name"); // empty: no property
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("components");
        QTest::newRow("a phone and its kind")
            << "Telefon (mobil): 070-1"
            << "TEL" << QStringList{"cell"} << "" << QStringList{"070-1"};
        // The kinds are written in Swedish in the note and become vCard's own TYPE words, so
        // arbete turns into work. The list is split at its comma and keeps its order.
        QTest::newRow("two kinds")
            << "Telefon (arbete, fax): 0500-1"
            << "TEL" << QStringList{"work", "fax"} << "" << QStringList{"0500-1"};
        // Hem is a known kind and becomes a TYPE value. Stugan is not, so it is taken as a label
        // the user made up and is carried separately.
        QTest::newRow("a kind of the user's own")
            << "Telefon (hem, Stugan): 0246-1"
            << "TEL" << QStringList{"home"} << "Stugan" << QStringList{"0246-1"};
        QTest::newRow("an e-mail without a kind")
            << "E-post: a@b.se"
            << "EMAIL" << QStringList{} << "" << QStringList{"a@b.se"};
        // The line is not taken apart into street, postal code and town again, since its commas do
        // not say which is which. All of it stands in the third of the seven address parts, and
        // the other six are empty.
        QTest::newRow("an address, whole in the street's place")
            << "Adress (arbete): Storgatan 9, 791 30 Falun"
            << "ADR" << QStringList{"work"} << ""
            << QStringList{"", "", "Storgatan 9, 791 30 Falun", "", "", "", ""};
        // A full date and a date without its year are accepted, the latter with two hyphens in the
        // year's place. Words such as i mars are no date, so that line stays in the note as it was
        // written.
        QTest::newRow("a birthday") << "Födelsedag: 1975-03-14"
                                    << "BDAY" << QStringList{} << "" << QStringList{"1975-03-14"};
        QTest::newRow("a birthday without the year")
            << "Födelsedag: --03-14"
            << "BDAY" << QStringList{} << "" << QStringList{"--03-14"};
        QTest::newRow("a birthday in words stays") << "Födelsedag: i mars"
                                                   << "" << QStringList{} << "" << QStringList{};
        // The comma stays inside one component. Splitting there would make a department out of
        // what may be part of the firm's name.
        QTest::newRow("an organisation with a comma")
            << "Organisation: Firma AB, Ekonomi"
            << "ORG" << QStringList{} << "" << QStringList{"Firma AB, Ekonomi"};
        QTest::newRow("a title") << "Titel: VD"
                                 << "TITLE" << QStringList{} << "" << QStringList{"VD"};
        QTest::newRow("a web address with a label of its own")
            << "Webbadress (Blogg): https://x.example"
            << "URL" << QStringList{} << "Blogg" << QStringList{"https://x.example"};
        QTest::newRow("a nickname") << "Smeknamn: Nisse"
                                    << "NICKNAME" << QStringList{} << "" << QStringList{"Nisse"};
        QTest::newRow("a label no property has") << "Grupper: Vänner"
                                                 << "" << QStringList{} << "" << QStringList{};
        // The line begins with the letters of a label, but neither a colon nor a parenthesis
        // follows, so it is ordinary writing. Taking it for a phone would tear a sentence out of
        // the note.
        QTest::newRow("prose that begins with a label's word")
            << "Telefonen är trasig"
            << "" << QStringList{} << "" << QStringList{};
        QTest::newRow("an empty value") << "Telefon: "
                                        << "" << QStringList{} << "" << QStringList{};
    }
    void noteLineAsProperty() {
        QFETCH(QString, line);
        QFETCH(QString, name);
        QFETCH(QStringList, types);
        QFETCH(QString, label);
        QFETCH(QStringList, components);
        // There are two places to say no: the line may not have the form of a labelled line, or
        // its label or value may not suit any property. The test treats both as no property, which
        // is all a caller needs to know.
        const std::optional<LabelledLine> read = ReadLabelledLine(line);
        const std::optional<NoteProperty> p = read ? PropertyOfLine(*read) : std::nullopt;
        QCOMPARE(p.has_value(), !name.isEmpty());
        if (!p)
            return;
        QCOMPARE(p->name, name);
        QCOMPARE(p->types, types);
        QCOMPARE(p->label, label);
        QCOMPARE(p->components, components);
    }

    // One column of the whole name, split as a Swedish reader splits it.
    void wholeNameSplit_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("given");
        // Without a comma the last word is the surname and all before it are first names. A comma
        // turns the order round, and then the words on each side are kept together as they stand.
        QTest::newRow("first name, surname") << "Anna Berg"
                                             << "Berg"
                                             << "Anna";
        QTest::newRow("two first names") << "Anna Lisa Holm"
                                         << "Holm"
                                         << "Anna Lisa";
        QTest::newRow("surname first by the comma") << "Lindqvist, Per Olof"
                                                    << "Lindqvist"
                                                    << "Per Olof";
        // The small word before the surname belongs to it, so the split comes before von and not
        // after it. When nothing stands before the particle, as in the next row but one's
        // neighbour von Essen, the whole text is the surname and the first name is empty.
        QTest::newRow("a particle") << "Hans von Essen"
                                    << "von Essen"
                                    << "Hans";
        QTest::newRow("a surname with its particle alone") << "von Essen"
                                                           << "von Essen"
                                                           << "";
        // A single word goes to the family part. That is the box a business without any first name
        // ends up in.
        QTest::newRow("one word") << "Bokhandeln"
                                  << "Bokhandeln"
                                  << "";
        QTest::newRow("spaces around and within") << "  Eva   af Klint "
                                                  << "af Klint"
                                                  << "Eva";
    }
    void wholeNameSplit() {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QFETCH(QString, given);
        const NameParts parts = SplitWholeName(name);
        QCOMPARE(parts.family, family);
        QCOMPARE(parts.given, given);
    }

    // A stored comment exported and imported again is the same comment,
    // whether its labelled lines went out as properties (those at its end,
    // in the order import writes them) or in the note; a line that would not
    // come back as it is stays in the note.
    void storedCommentComesBack_data() {
        QTest::addColumn<QString>("comment");
        QTest::addColumn<bool>("withBoxes"); // the record has a phone, e-mail and address
        QTest::addColumn<int>("properties"); // how many went out as their own
        // Phone, e-mail, organisation and nickname make four properties, and the country makes the
        // fifth, although it goes out inside the address. The first line is plain text and remains
        // as the note.
        QTest::newRow("import's lines at the end")
            << "rad\r\nTelefon (mobil): 070-1\r\nE-post: a@b.se\r\nLand: Sverige\r\n"
               "Organisation: Firma\r\nSmeknamn: Nisse"
            << true << 5;
        // The record has no phone of its own here. Sent out as a property, the mobile number would
        // be the first phone in the card and would fill the Tel box on the way back, so it stays
        // in the note. The title has no box to fill and goes out.
        QTest::newRow("a phone without the record's own stays")
            << "Telefon (mobil): 070-1\r\nTitel: VD" << false << 1;
        // Import writes the organisation before the nickname. Going from the end, the organisation
        // may go out, but a nickname above it would come back below it, so that one stays.
        QTest::newRow("out of order: only the last in order")
            << "Smeknamn: Nisse\r\nOrganisation: Firma" << true << 1;
        QTest::newRow("prose after them: none")
            << "Organisation: Firma\r\nRing efter fem." << true << 0;
        // A card's address has room for one country. The last line takes it and the one above
        // stays in the note, which leaves the order as it was.
        QTest::newRow("two countries: one") << "Land: Sverige\r\nLand: Norge" << true << 1;
        // The double space before the value and the one after it would not survive a property,
        // whose value comes back without them. The line is kept as text instead.
        QTest::newRow("a value with spaces around") << "Titel:  VD " << true << 0;
        // Home would be understood as the known kind and come back in Swedish as hem, which is not
        // what the user had written.
        QTest::newRow("a kind import would write otherwise")
            << "Telefon (Home): 070-1" << true << 0;
        // Import puts the user's own label before the known kinds. The line in that order can be
        // rebuilt exactly, while the next row has the same kinds the other way round and has to
        // stay in the note.
        QTest::newRow("kinds in import's order") << "Telefon (Stugan, hem): 070-1" << true << 1;
        QTest::newRow("kinds in another order") << "Telefon (hem, Stugan): 070-1" << true << 0;
        // Taking the title out would leave a note ending in a space, and the space would be
        // trimmed when the card is read. The empty line in the next row would be lost in the same
        // way, so in both cases nothing is taken out.
        QTest::newRow("a note ending in a space before them") << "rad \r\nTitel: VD" << true << 0;
        QTest::newRow("an empty line before them") << "\r\nTitel: VD" << true << 0;
        QTest::newRow("a phone's scheme") << "Telefon: tel:070-1" << true << 0;
    }
    void storedCommentComesBack() {
        QFETCH(QString, comment);
        QFETCH(bool, withBoxes);
        QFETCH(int, properties);
        AdressPost record;
        record.EfterNamn = u"Berg"_s;
        if (withBoxes) {
            record.Tel = u"08-1"_s;
            record.Email = u"berg@example.se"_s;
            record.Adress = u"Storgatan 1"_s;
        }
        const CommentAsCard card = SplitComment(comment, record);
        // Region and country are held apart from the other properties because they go into the
        // address, so each one that is filled adds one to the count.
        QCOMPARE(card.properties.size() + !card.region.isEmpty() + !card.country.isEmpty(),
                 qsizetype(properties));
        for (const VCardVersion version : {VCardVersion::V3, VCardVersion::V4}) {
            QByteArray out;
            // No flag is passed for dropped characters, as these comments hold no controls. The
            // same comment goes through both versions, and the split checked above must be undone
            // by both readers in the same way.
            AppendRecordVCard(out, record, ToCp1252(comment), version, "urn:uuid:1", nullptr);
            const ReadPeople read = ReadVCard(QString::fromUtf8(out));
            QCOMPARE(read.people.size(), 1);
            const ImportPlan plan = PlanImport(read.people);
            // As every import, trimmed of spaces.
            QCOMPARE(FromCp1252(plan.records[0].comment), TrimSpaces(comment));
        }
    }

    // What has no place even in the comment is named in the report.
    void reportNamesWhatIsNotKept() {
        const ReadPeople read =
            ReadVCard(QString::fromUtf8(FixtureBytes(QStringLiteral("android-2.1.vcf"))));
        const ImportPlan plan = PlanImport(read.people);
        QCOMPARE(plan.records.size(), 2);
        // Joining the changes lets a label be looked for without knowing which line of the report
        // holds it. The photo is there because it was not kept, the other two because they went
        // into the comment.
        const QString first = plan.records[0].changes.join(u'|');
        QVERIFY2(first.contains(u"Foto"), qPrintable(first));
        QVERIFY2(first.contains(u"Telefon (hem)") && first.contains(u"Födelsedag"),
                 qPrintable(first));
        QVERIFY(plan.records[1].changes.join(u'|').contains(u"X-ANDROID-CUSTOM"));
    }

    // A property that holds a control character, as written or in its
    // quoted-printable form, is left out and named; the rest of the card is
    // the person.
    void vcardDropsUnreadableProperty_data() {
        QTest::addColumn<QString>("card");
        // The card has two N lines, and the later one holds a NUL in its encoded form. It must not
        // replace or empty the good name before it, so Berg is still expected afterwards.
        QTest::newRow("quoted-printable")
            << Card("2.1", "N:Berg;Anna\r\nTEL:08-1\r\n"
                           "FBURL;ENCODING=QUOTED-PRINTABLE:http://fb.example/=0Cx\r\n"
                           "N;ENCODING=QUOTED-PRINTABLE:Be=00rg\r\n");
        QTest::newRow("as written") << Card("3.0", "N:Berg;Anna\r\nTEL:08-1\r\n"
                                                   "FBURL:http://fb.example/\u000Cx\r\n"
                                                   "N:Be\u0001rg\r\n");
    }
    void vcardDropsUnreadableProperty() {
        QFETCH(QString, card);
        const QString good = Card("3.0", "N:Bra;;;;\r\n");
        // A good card stands on each side of the one under test. Three people and nothing skipped
        // shows that the bad properties cost neither their own card nor a neighbour.
        const ReadPeople read = ReadVCard(good + card + good);
        QCOMPARE(read.skipped.size(), 0);
        QCOMPARE(read.people.size(), 3);
        const ReadPerson& anna = read.people[1];
        QCOMPARE(anna.fields.EfterNamn, QStringLiteral("Berg"));
        QCOMPARE(anna.fields.Tel, QStringLiteral("08-1"));
        // Both properties are named in the order they stand in the card, by the labels the user
        // sees and not by FBURL and N.
        QCOMPARE(anna.notes,
                 QStringList{Msg::NotePropertiesUnreadable(
                     {QStringLiteral("Kalender (ledig/upptagen)"), QStringLiteral("Namn")})});
    }

    // The same cards read with every line end phones and programs write.
    void vcardLineEnds_data() {
        QTest::addColumn<QString>("end");
        QTest::newRow("CR LF") << "\r\n";
        QTest::newRow("LF") << "\n";
        QTest::newRow("CR") << "\r";
        QTest::newRow("CR CR LF") << "\r\r\n";
    }
    void vcardLineEnds() {
        QFETCH(QString, end);
        // The continuation line begins with two spaces. The first one marks the fold and is
        // removed, the second belongs to the text, so rad and 2 meet as rad 2. In the second card
        // the equals sign last on the line joins the next line to it.
        QString text = Card("3.0", "N:Berg;Anna;;;\r\nNOTE:rad 1\\nrad\r\n  2\r\nTEL:070-1\r\n") +
                       Card("2.1", "N:Ek;Bo\r\nNOTE;ENCODING=QUOTED-PRINTABLE:a=0D=0A=\r\nb\r\n");
        text.replace(QStringLiteral("\r\n"), end);
        const ReadPeople read = ReadVCard(text);
        QVERIFY(read.skipped.isEmpty());
        QCOMPARE(read.people.size(), 2);
        QCOMPARE(FromCp1252(read.people[0].comment), u"rad 1\r\nrad 2");
        QCOMPARE(read.people[0].fields.Tel, u"070-1");
        QCOMPARE(read.people[1].line, 8);
        QCOMPARE(FromCp1252(read.people[1].comment), u"a\r\nb");
    }

    // Of several phones and e-mails, the one each version marks preferred
    // fills the box; without a mark, the first.
    void vcardPreferred_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("tel");
        QTest::addColumn<QString>("email");
        QTest::newRow("2.1 bare PREF")
            << Card("2.1", "N:A;B\r\nTEL;HOME:1\r\nTEL;CELL;PREF:2\r\nEMAIL;INTERNET:a@x\r\n"
                           "EMAIL;PREF;INTERNET:b@x\r\n")
            << "2"
            << "b@x";
        QTest::newRow("3.0 TYPE=pref in a list")
            << Card("3.0", "N:A;B\r\nTEL;TYPE=HOME:1\r\nTEL;TYPE=CELL,PREF:2\r\n"
                           "EMAIL;TYPE=INTERNET:a@x\r\nEMAIL;TYPE=INTERNET;TYPE=pref:b@x\r\n")
            << "2"
            << "b@x";
        // In 4.0 the mark is a rank in which a lower number goes first, so 2 beats 50, and the
        // phone without a rank comes after both. The order of the lines in the card does not
        // matter once there are marks.
        QTest::newRow("4.0 the lowest PREF")
            << Card("4.0", "N:A;B\r\nTEL;PREF=50:1\r\nTEL;PREF=2:2\r\nTEL:3\r\n"
                           "EMAIL;PREF=9:a@x\r\nEMAIL;PREF=1:b@x\r\n")
            << "2"
            << "b@x";
        QTest::newRow("no mark: the first")
            << Card("3.0", "N:A;B\r\nTEL:1\r\nTEL:2\r\nEMAIL:a@x\r\nEMAIL:b@x\r\n") << "1"
            << "a@x";
        // The box gets the bare number and the bare address. The scheme in front is taken off,
        // whether or not the property says that its value is a URI.
        QTest::newRow("tel: URI and mailto:")
            << Card("4.0", "N:A;B\r\nTEL;VALUE=uri:tel:+46-8-1\r\nEMAIL:mailto:a@x\r\n")
            << "+46-8-1"
            << "a@x";
    }
    void vcardPreferred() {
        QFETCH(QString, card);
        QFETCH(QString, tel);
        QFETCH(QString, email);
        const ReadPeople read = ReadVCard(card);
        QCOMPARE(read.people.size(), 1);
        QCOMPARE(read.people[0].fields.Tel, tel);
        QCOMPARE(read.people[0].fields.Email, email);
    }

    // The street, with the extended part and a post box when they fit the
    // box's 40 characters; otherwise the street alone and the rest kept.
    void vcardAddress_data() {
        QTest::addColumn<QString>("adr");
        QTest::addColumn<QString>("adress");
        QTest::addColumn<QStringList>("extras");
        QTest::newRow("street only") << ";;Storgatan 1;Umeå;;903 26;"
                                     << "Storgatan 1" << QStringList{};
        // Joined by a comma and a space this makes 21 characters, well within the box, with the
        // extended part first. When there is no street, as in the next row, the extended part
        // simply takes its place.
        QTest::newRow("c/o before the street") << ";c/o Berg;Storgatan 1;Umeå;;903 26;"
                                               << "c/o Berg, Storgatan 1" << QStringList{};
        QTest::newRow("extended part alone") << ";Storgatan 1;;Umeå;;;"
                                             << "Storgatan 1" << QStringList{};
        // The extended part is 31 characters and the street 15. With the comma and the space
        // between them that makes 48, more than the 40 the box takes, so the street goes in alone
        // and the other part becomes a labelled line.
        QTest::newRow("too long together")
            << ";Lägenhet 1203, trappa 4, port C;Långa vägen 123;Umeå;;;"
            << "Långa vägen 123" << QStringList{"Adresstillägg: Lägenhet 1203, trappa 4, port C"};
        // A box is a single line, so the break inside the street is written as a comma and a
        // space.
        QTest::newRow("street of two lines") << ";;Storgatan 1\\n2 tr;Umeå;;;"
                                             << "Storgatan 1, 2 tr" << QStringList{};
        QTest::newRow("region and country")
            << ";;Storgatan 1;Umeå;Västerbotten;903 26;Sverige"
            << "Storgatan 1" << QStringList{"Region: Västerbotten", "Land: Sverige"};
    }
    void vcardAddress() {
        QFETCH(QString, adr);
        QFETCH(QString, adress);
        QFETCH(QStringList, extras);
        const ReadPeople read = ReadVCard(Card("3.0", "N:A;B\r\nADR:" + adr + "\r\n"));
        QCOMPARE(read.people.size(), 1);
        QCOMPARE(read.people[0].fields.Adress, adress);
        QCOMPARE(read.people[0].fields.Ort, u"Umeå");
        QCOMPARE(read.people[0].extras, extras);
    }

    // The kind of each phone, e-mail and address that does not fill a box,
    // as TYPE or a group's label names it, goes with its line.
    void vcardKinds_data() {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QStringList>("extras");
        // The first phone and the first e-mail carry the mark of preference and fill the boxes, so
        // they leave no line here. INTERNET says how mail is sent and not whose it is, so it is
        // left out of the kinds shown.
        QTest::newRow("TYPE values")
            << "TEL;TYPE=pref:1\r\nTEL;TYPE=WORK,FAX:2\r\nEMAIL;TYPE=pref:a@x\r\n"
               "EMAIL;TYPE=INTERNET,HOME:b@x\r\n"
            << QStringList{"Telefon (arbete, fax): 2", "E-post (hem): b@x"};
        // The wrapped label is one of the address book's built-in ones and is translated, while a
        // plain one is shown as the user wrote it. The label stands on the line after its phone
        // and is tied to it by the group name alone, so the phone's line cannot be finished until
        // the card has been read through.
        QTest::newRow("a group's own label and the user's")
            << "TEL;TYPE=pref:1\r\nitem1.TEL:2\r\nitem1.X-ABLabel:_$!<Mobile>!$_\r\n"
               "item2.TEL:3\r\nitem2.X-ABLabel:Stugan\r\n"
            << QStringList{"Telefon (mobil): 2", "Telefon (Stugan): 3"};
        QTest::newRow("no kind") << "TEL:1\r\nTEL;TYPE=VOICE:2\r\n" << QStringList{"Telefon: 2"};
        // The first address fills the boxes. The second becomes one line in the order a letter has
        // it, with the postal code before the town, although the property holds the town first.
        QTest::newRow("a second address")
            << "ADR;TYPE=HOME:;;Storgatan 1;Umeå;;903 26;\r\n"
               "ADR;TYPE=WORK:;;Kungsgatan 2;Luleå;;972 31;Sverige\r\n"
            << QStringList{"Adress (arbete): Kungsgatan 2, 972 31 Luleå, Sverige"};
    }
    void vcardKinds() {
        QFETCH(QString, lines);
        QFETCH(QStringList, extras);
        const ReadPeople read = ReadVCard(Card("3.0", "N:A;B\r\n" + lines));
        QCOMPARE(read.people.size(), 1);
        QCOMPARE(read.people[0].extras, extras);
    }

    // A card that cannot be read is skipped, with its line; the others are
    // read.
    void vcardSkipsBrokenCards_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("lines");  // of each fault
        QTest::addColumn<QList<int>>("begins"); // of each card skipped
        const QString good = Card("3.0", "N:Bra;Anna\r\n");
        QTest::newRow("control character in its version")
            << good + Card("3.\u00010", "N:Berg\r\n") + good << QStringList{"Bra", "Bra"}
            << QList<int>{6} << QList<int>{5};
        QTest::newRow("no colon") << Card("4.0", "N Berg\r\n") + good << QStringList{"Bra"}
                                  << QList<int>{3} << QList<int>{1};
        QTest::newRow("bad name") << good + Card("4.0", "N@:x\r\n") << QStringList{"Bra"}
                                  << QList<int>{7} << QList<int>{5};
        QTest::newRow("never ended, then another card")
            << "BEGIN:VCARD\r\nN:Trasig\r\n" + good << QStringList{"Bra"} << QList<int>{3}
            << QList<int>{1};
        QTest::newRow("never ended at the end")
            << good + "BEGIN:VCARD\r\nN:Trasig\r\n"
            << QStringList{"Bra"} << QList<int>{5} << QList<int>{5};
        QTest::newRow("lines outside a card, once per run")
            << "junk\r\nmore junk\r\n" + good + "x\r\n"
            << QStringList{"Bra"} << QList<int>{1, 7} << QList<int>{0, 0};
    }
    void vcardSkipsBrokenCards() {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, lines);
        QFETCH(QList<int>, begins);
        const ReadPeople read = ReadVCard(text);
        QStringList readNames;
        for (const ReadPerson& p : read.people)
            readNames.append(p.fields.EfterNamn);
        QCOMPARE(readNames, names);
        QList<int> faultLines;
        QList<int> faultBegins;
        for (const ReadFault& f : read.skipped) {
            faultLines.append(f.line);
            faultBegins.append(f.begins);
            QVERIFY(!f.what.isEmpty());
        }
        QCOMPARE(faultLines, lines);
        QCOMPARE(faultBegins, begins);
    }

    void vcardFileFaults_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::newRow("a CSV file") << "EfterNamn,FörNamn\r\nBerg,Anna\r\n" << 1;
        QTest::newRow("text after blank lines") << "\r\n\r\nHej\r\n" << 3;
    }
    void vcardFileFaults() {
        QFETCH(QString, text);
        QFETCH(int, line);
        auto read = ReadPeopleVCard(text.toUtf8());
        QVERIFY(std::holds_alternative<ReadFault>(read));
        QCOMPARE(std::get<ReadFault>(read).line, line);
    }

    // Quoted-printable in any version, with the character set it names.
    void vcardQuotedPrintable_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("note");
        // The equals sign at the end of the line is a soft break: it joins the two lines and
        // leaves nothing behind, so the space before it is what parts the words.
        QTest::newRow("UTF-8, soft break")
            << "NOTE;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=C3=84rlig =\r\nv=C3=A4n"
            << "Ärlig vän";
        QTest::newRow("ENCODING= without CHARSET") << "NOTE;ENCODING=QUOTED-PRINTABLE:=C3=84rlig"
                                                   << "Ärlig";
        QTest::newRow("ISO-8859-1") << "NOTE;CHARSET=ISO-8859-1;QUOTED-PRINTABLE:=C4rlig"
                                    << "Ärlig";
        // Without a named character set the bytes are tried as UTF-8 first. C4 followed by an r is
        // not valid there, so it is read as a one-byte letter instead and gives Ä.
        QTest::newRow("no charset, not UTF-8") << "NOTE;QUOTED-PRINTABLE:=C4rlig"
                                               << "Ärlig";
        // The sequence =3d is itself an encoded equals sign. Once decoded it must be left as text
        // and not be taken for the start of another sequence, even though a b follows it.
        QTest::newRow("lower-case hex, = kept") << "NOTE;QUOTED-PRINTABLE:a=3db=c3=a5"
                                                << "a=bå";
    }
    void vcardQuotedPrintable() {
        QFETCH(QString, line);
        QFETCH(QString, note);
        for (const QString& version : {QStringLiteral("2.1"), QStringLiteral("3.0")}) {
            const ReadPeople read = ReadVCard(Card(version, "N:A;B\r\n" + line + "\r\n"));
            QCOMPARE(read.people.size(), 1);
            QCOMPARE(FromCp1252(read.people[0].comment), note);
        }
    }

    // The extras follow the card's note as long as the comment stays within
    // what the window shows; the rest are reported as not kept.
    void extrasWithinCommentLimit() {
        ReadPerson read;
        read.fields.EfterNamn = QStringLiteral("Berg");
        // The note leaves 30 bytes. The title takes 2 + 9 = 11 with its line break, which leaves
        // 19. The organisation would need 2 + 54 = 56 and is left out, while the country needs 2 +
        // 13 = 15 and still fits. One extra that is too long does not stop the ones after it.
        read.comment = QByteArray(MaxCommentRead - 30, 'x');
        read.extras = {QStringLiteral("Titel: VD"),
                       QStringLiteral("Organisation: ") + QString(40, u'o'),
                       QStringLiteral("Land: Sverige")};
        const ImportPlan plan = PlanImport({read});
        QCOMPARE(plan.records.size(), 1);
        const PlannedRecord& r = plan.records[0];
        QCOMPARE(r.comment, read.comment + "\r\nTitel: VD\r\nLand: Sverige");
        QVERIFY(r.comment.size() <= MaxCommentRead);
        const QString changes = r.changes.join(u'|');
        // What did not fit has to be named with its value, so that the user can see what is
        // missing from the comment.
        QVERIFY2(changes.contains(QString(40, u'o')), qPrintable(changes));
    }

    // The note and the extras go to the code page on their way in, counting
    // what became "?": a character past the Basic Multilingual Plane is one
    // "?", so is half a surrogate pair, a "?" of the text's own is not counted.
    void commentReplacementsCounted_data() {
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QStringList>("extras");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("replaced");
        QTest::newRow("code page only")
            << QStringLiteral("Grön € ?") << QStringList{} << QByteArray("Gr\xF6n \x80 ?") << 0;
        QTest::newRow("pair and unmappable")
            << QStringLiteral("a\U0001F600b\u0142c") << QStringList{} << QByteArray("a?b?c") << 2;
        // The two halves are put in the wrong order, so they cannot be read as one pair. Each is
        // replaced by itself, which makes two.
        QTest::newRow("half a pair") << QStringLiteral("a") + QChar(0xDC00) + QChar(0xD800)
                                     << QStringList{} << QByteArray("a??") << 2;
        // The count covers both sources: one from the note and one from the extra. The lone LF
        // inside the extra also becomes CR LF, like a break in a note.
        QTest::newRow("extras add theirs")
            << QStringLiteral("\u0142") << QStringList{QStringLiteral("Titel: \U0001F600\nny rad")}
            << QByteArray("?\r\nTitel: ?\r\nny rad") << 2;
    }
    void commentReplacementsCounted() {
        QFETCH(QString, comment);
        QFETCH(QStringList, extras);
        QFETCH(QByteArray, stored);
        QFETCH(int, replaced);
        // In UTF-16, the only file that can hold half a pair, as import reads it.
        const QString card = Card("3.0", "N:Berg;\r\nNOTE:" + comment + "\r\n");
        // The card's UTF-16 units are copied in the byte order of the machine, and the mark FF FE
        // in front says that the low byte comes first. The two agree on a little-endian machine,
        // which this test therefore needs.
        const QByteArray utf16 =
            "\xFF\xFE" + QByteArray(reinterpret_cast<const char*>(card.utf16()), card.size() * 2);
        const InputText input = DecodeImportText(utf16);
        QCOMPARE(int(input.encoding), int(InputEncoding::Utf16));
        auto people = ReadPeopleVCard(input.utf8);
        QVERIFY(std::holds_alternative<ReadPeople>(people));
        ReadPeople read = std::get<ReadPeople>(std::move(people));
        QCOMPARE(read.people.size(), 1);
        // The extras are put in by hand after reading, so that the test decides their exact text.
        // PlanImport converts them and adds their replacements to the count that the reader
        // already made for the note.
        read.people[0].extras = extras;
        const ImportPlan plan = PlanImport(read.people);
        QCOMPARE(plan.records.size(), 1);
        QCOMPARE(plan.records[0].comment, stored);
        // The message is looked for with the exact number in it, and it must be absent when
        // nothing was replaced. A message saying that zero characters were replaced would be wrong
        // as well.
        QCOMPARE(
            plan.records[0].changes.contains(Msg::ChangeReplaced(Msg::LabelComment(), replaced)),
            replaced > 0);
    }

    // A card with nothing but what goes into the comment is still a person.
    void extrasAloneAreAPerson() {
        const ReadPeople read = ReadVCard(Card("3.0", "ORG:Firma AB\r\n"));
        const ImportPlan plan = PlanImport(read.people);
        QCOMPARE(plan.records.size(), 1);
        QCOMPARE(plan.records[0].comment, "Organisation: Firma AB");
    }

    void csvPeople() {
        // Columns in another order and case, one unknown; the comment's line
        // break inside its quotes; a short row and one with a control
        // character skipped.
        const QString text = "förnamn,EFTERNAMN,Födelsedag,Anteckningar,Ort,Telefon,PostNummer\r\n"
                             "Anna,Berg,1970,\"rad 1\r\nrad 2\",UMEÅ,'+46 90 1,'090 12\r\n"
                             "Bo,Ek,,,,,\r\n"
                             "Kort,rad\r\n"
                             "Cilla,Styr\u0001,,,,,\r\n";
        const ReadPeople read = ReadOrFail(text, true);
        QCOMPARE(read.people.size(), 2);
        const ReadPerson& anna = read.people[0];
        // The file has no column for the street or the e-mail, and those boxes are simply empty. A
        // missing column is no fault as long as some heading is known.
        QCOMPARE(Boxes(anna.fields),
                 (QStringList{"Berg", "Anna", "", "090 12", "UMEÅ", "+46 90 1", ""}));
        QCOMPARE(FromCp1252(anna.comment), u"rad 1\r\nrad 2");
        QCOMPARE(anna.line, 2);
        QCOMPARE(anna.extras, QStringList{"Födelsedag: 1970"});
        QCOMPARE(read.people[1].line, 4);
        QCOMPARE(read.people[1].fields.EfterNamn, u"Ek");
        QCOMPARE(read.skipped.size(), 2);
        QCOMPARE(read.skipped[0].line, 5);
        QCOMPARE(read.skipped[1].line, 6);
    }

    // Long notes, many of them, each read into the bytes it is stored as: in
    // 2.1 and 3.0, folded, in quoted-printable, and in CSV with lone line
    // breaks and doubled quotes.
    void notesRead_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("csv");
        QTest::addColumn<QStringList>("notes");
        // One note as it stands in the card, followed by the two ways it must read. Both versions
        // undo the escaped semicolon and comma. The final escape becomes a line break in 3.0 but
        // stays a backslash and an n in 2.1.
        const QString note = QStringLiteral("Träffades i Älvsjö\\; \"offerten\"\\, 1 200 €.\\n");
        const QString read3 = QStringLiteral("Träffades i Älvsjö; \"offerten\", 1 200 €.\r\n");
        const QString read21 = QStringLiteral("Träffades i Älvsjö; \"offerten\", 1 200 €.\\n");
        QString vcard;
        QStringList vcardNotes;
        for (int i = 0; i < 40; ++i) {
            // Every third card is 2.1, so the two rules for escapes alternate within one file and
            // neither may leak into the next card. The notes grow from one repeat to 274, each on
            // a single unfolded line.
            const bool v21 = i % 3 == 0;
            vcard += Card(v21 ? "2.1" : "3.0",
                          QStringLiteral("N:Berg%1;Anna\r\nTEL:070-%1\r\nNOTE:").arg(i) +
                              note.repeated(i * 7 + 1) + "\r\nORG:Firma\r\n");
            vcardNotes.append((v21 ? read21 : read3).repeated(i * 7 + 1));
        }
        // A folded note, and one in quoted-printable, which is decoded apart.
        vcard += Card("3.0", "N:Ek;Bo\r\nNOTE:" + note.repeated(3) + "\r\n " + note + "\r\n");
        vcardNotes.append(read3.repeated(4));
        vcard += Card("2.1", "N:Al;Cy\r\nNOTE;QUOTED-PRINTABLE:=C3=84rlig =\r\nv=C3=A4n\r\n");
        vcardNotes.append(QStringLiteral("Ärlig vän"));
        QTest::newRow("vCard") << vcard << false << vcardNotes;
        QString csv = QStringLiteral("EfterNamn,Anteckningar,Ort\n");
        QStringList csvNotes;
        for (int i = 0; i < 40; ++i) {
            // Lone LFs, each stored as CR LF.
            const QString lines = QStringLiteral("rad \"\"%1\"\" i Umeå\n").arg(i).repeated(i + 1);
            // Every fourth note is 300 bare line breaks and nothing else, the others are lines
            // with doubled quotes. The breaks are stored as two bytes each, so such a note comes
            // out twice as long as it was in the file.
            csv += QStringLiteral("Berg%1,\"%2\",Ort\n")
                       .arg(i)
                       .arg(i % 4 == 0 ? QString(300, u'\n') : lines);
            csvNotes.append(i % 4 == 0
                                ? QStringLiteral("\r\n").repeated(300)
                                : QStringLiteral("rad \"%1\" i Umeå\r\n").arg(i).repeated(i + 1));
        }
        QTest::newRow("CSV") << csv << true << csvNotes;
    }
    void notesRead() {
        QFETCH(QString, text);
        QFETCH(bool, csv);
        QFETCH(QStringList, notes);
        const ReadPeople read = ReadOrFail(text, csv);
        QVERIFY(read.skipped.isEmpty());
        QCOMPARE(read.people.size(), notes.size());
        for (qsizetype i = 0; i < notes.size(); ++i) {
            QCOMPARE(FromCp1252(read.people[i].comment), notes[i]);
            // The texts hold a euro sign and Swedish letters, all of which the code page has, so
            // nothing may be counted as replaced.
            QCOMPARE(read.people[i].commentReplaced, 0);
        }
    }

    // A control character other than tab and the line breaks, anywhere in a
    // field as read, skips its row.
    void controlCharacters_data() {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<bool>("control");
        QTest::newRow("tab and breaks") << QByteArray("rad 1\tx\r\nrad 2\nrad 3\r") << false;
        // Bytes of 80 and above are parts of longer characters here and must not be mistaken for
        // controls. U+0080 itself also passes.
        QTest::newRow("past ASCII")
            << QByteArray("\xC3\xA9\xC2\x80\xE2\x82\xAC\xC3\xA9\xC3\xA9") << false;
        // The literal is split in two after the control character, because a hex escape takes in
        // as many hex digits as follow and would swallow the 4 and the 5 after it.
        QTest::newRow("in a block") << QByteArray("12345678\n2\x01"
                                                  "45678")
                                    << true;
        // A permitted line break comes just before a forbidden character. Finding the first must
        // not end the search. The row after it has DEL as its sixteenth byte, the only control in
        // the list above the space character.
        QTest::newRow("after a break in its block") << QByteArray("1234567\n\x1F") << true;
        QTest::newRow("DEL") << QByteArray("123456789012345\x7F") << true;
        QTest::newRow("in the tail") << QByteArray("12345678\x02") << true;
    }
    void controlCharacters() {
        QFETCH(QByteArray, utf8);
        QFETCH(bool, control);
        QCOMPARE(HasControlCharacter(QByteArrayView(utf8)), control);
    }

    // Lines are counted through a quoted field's breaks, so that a later row
    // is reported at its line.
    void csvLinesThroughQuotedFields_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("breaks");
        QTest::newRow("none, long") << QString(40, u'x') << 0;
        QTest::newRow("every byte") << QString(17, u'\n') << 17;
        // The first CR is the eighth byte and its LF the ninth, so the pair lies across an
        // eight-byte boundary and may still count just once. An empty line, a doubled quote and
        // two-byte letters follow, with five breaks in all.
        QTest::newRow("CR LF, in and across blocks")
            << QStringLiteral("1234567\r\n123456\r\n\r\n1\"\"2\r\nåäö\r\n") << 5;
    }
    void csvLinesThroughQuotedFields() {
        QFETCH(QString, field);
        QFETCH(int, breaks);
        const QString text = "EfterNamn,Anteckningar\r\nBerg,\"" + field + "\"\r\nKort\r\nEk,\"" +
                             field + "\"\r\nKort\r\n";
        const ReadPeople read = ReadOrFail(text, true);
        QCOMPARE(read.skipped.size(), 2);
        QCOMPARE(read.skipped[0].line, 3 + breaks);
        QCOMPARE(read.skipped[1].line, 5 + 2 * breaks);
    }

    // Cards among stray lines and broken cards: each person and each card
    // skipped at the line of its BEGIN, as the file numbers them, with any
    // line ends.
    void vcardMixedLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("people");
        QTest::addColumn<int>("skipped");
        const QString card = Card("3.0", "N:Berg;Anna\r\nNOTE:rad 1\\nrad 2\r\n");
        // The file begins with a stray line and an END without its BEGIN. Neither may open a card,
        // and together they make one run of stray lines.
        QString mixed = QStringLiteral("skräp före\r\nEND:VCARD\r\n");
        for (int i = 0; i < 30; ++i) {
            mixed += card;
            if (i % 7 == 3)
                mixed += QStringLiteral("rad utanför\r\n\r\n");
            if (i % 5 == 1)
                mixed +=
                    QStringLiteral("BEGIN:VCARD\r\nN:Trasig\r\nTEL:070\u0001\r\nEND:VCARD\r\n");
            // The END:VCARD line becomes part of the note, so the card is still open when the next
            // BEGIN arrives. It is skipped there, and the card that begins is read.
            if (i % 9 == 4) // a soft break that carries END:VCARD into the note
                mixed += QStringLiteral("BEGIN:VCARD\r\nVERSION:2.1\r\nN:Mjuk\r\n"
                                        "NOTE;QUOTED-PRINTABLE:a=\r\nEND:VCARD\r\n");
            // The keywords are in small letters and the last line ends in LF alone, so this also
            // mixes two line ends within one file.
            if (i % 11 == 6)
                mixed += QStringLiteral("begin:vcard\r\nn:Liten;bo\r\nend:vcard\n");
        }
        mixed += QStringLiteral("BEGIN:VCARD\r\nN:Oavslutad\r\n");
        // 30 cards, 3 small ones and 6 whose phone holds a control character
        // (kept, the phone left out); 3 soft breaks, 5 runs of stray lines and
        // the card never ended.
        QTest::newRow("cards, strays and faults") << mixed << 39 << 9;
        QTest::newRow("LF only") << QString(mixed).replace(QStringLiteral("\r\n"),
                                                           QStringLiteral("\n"))
                                 << 39 << 9;
        // Only where a card has ended and nothing carries on into the next
        // does another begin.
        const QString small = QStringLiteral("BEGIN:VCARD\r\nN:A\r\nEND:VCARD\r\n");
        const QString soft =
            QStringLiteral("BEGIN:VCARD\r\nNOTE;QUOTED-PRINTABLE:a=\r\nEND:VCARD\r\n");
        // Five small cards are read. The card with the soft break swallows its own END and is
        // skipped when the next one begins, and BEGIN:VCARDX between two cards is a stray line and
        // not the start of a card. That makes the two skipped.
        QTest::newRow("a soft break, a BEGIN of another kind")
            << small + small + soft + small + "BEGIN:VCARDX\r\n" + small + small << 5 << 2;
    }
    void vcardMixedLines() {
        QFETCH(QString, text);
        QFETCH(int, people);
        QFETCH(int, skipped);
        const ReadPeople read = ReadOrFail(text, false);
        QCOMPARE(read.people.size(), people);
        QCOMPARE(read.skipped.size(), skipped);
        const QStringList lines =
            QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
        // Line numbers count from 1 while the list counts from 0, and a number outside the file
        // gives false instead of an index past the end.
        const auto isBegin = [&lines](int line) {
            return line >= 1 && line <= lines.size() &&
                   lines[line - 1].startsWith(u"BEGIN:VCARD", Qt::CaseInsensitive);
        };
        for (const ReadPerson& p : read.people)
            QVERIFY2(isBegin(p.line), qPrintable(QString::number(p.line)));
        int last = 0;
        for (const ReadFault& f : read.skipped) {
            // The faults come in the order of the file, with no two at the same line. A card's
            // fault is never before its BEGIN, and a zero stands for lines outside a card.
            QVERIFY(f.line > last);
            last = f.line;
            QVERIFY2(f.begins == 0 || isBegin(f.begins), qPrintable(QString::number(f.begins)));
            QVERIFY(f.begins <= f.line);
        }
        // The same file with CR LF throughout reads alike.
        QCOMPARE(Difference(ReadText(text, false),
                            ReadText(QString(text)
                                         .replace(QStringLiteral("\n"), QStringLiteral("\r\n"))
                                         .replace(QStringLiteral("\r\r\n"), QStringLiteral("\r\n")),
                                     false)),
                 QString());
    }

    void vcardNoCardAtAll() {
        // The END lines without any BEGIN do not make the file a vCard file. It is refused at its
        // first line instead of being returned as a list of stray lines.
        auto read = ReadPeopleVCard(QByteArray("rad\r\nEND:VCARD\r\nrad\r\n").repeated(9));
        QVERIFY(std::holds_alternative<ReadFault>(read));
        QCOMPARE(std::get<ReadFault>(read).line, 1);
    }

    // The same for CSV: each person and each row skipped at its line, and
    // the first fault in the file ends the reading at its line.
    void csvMixedLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("people");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<int>("faultLine"); // 0: none
        QString rows = QStringLiteral("EfterNamn;Anteckningar;\"Ort\"\r\n\r\n");
        for (int i = 0; i < 40; ++i) {
            // Each note holds a break of both kinds, an empty line, doubled quotes and the
            // separator itself, all inside its quotes. A row therefore spans several lines, and a
            // reader that lost count would report the later rows wrongly.
            rows += QStringLiteral("Berg%1;\"rad 1\r\n\"\"rad\"\" 2\n\n;\";Umeå\r\n").arg(i);
            // This is true for seven values of i, 2 to 38 in steps of six, and the next condition
            // for six, 3 to 38 in steps of seven. Together they make the 13 skipped rows expected
            // below.
            if (i % 6 == 2)
                rows += QStringLiteral("Kort;rad\r\n\r\n");
            if (i % 7 == 3)
                rows += QStringLiteral("Styr\u0001;x;y\n");
        }
        // The number of LFs is the number of complete lines, so a row appended to the text starts
        // at rowLines + 1.
        const int rowLines = int(rows.count(u'\n'));
        QTest::newRow("rows, short rows, controls") << rows << 40 << 13 << 0;
        // The fault at the line of Fel; the quote never closed opens there
        // and closes before Ort on the next, the header's.
        QTest::newRow("a fault late")
            << rows + QStringLiteral("Fel;a\"b;c\r\n") + rows << 0 << 0 << rowLines + 1;
        QTest::newRow("a quote never closed")
            << rows + QStringLiteral("Fel;\"ab;c\r\n") + rows << 0 << 0 << rowLines + 2;
        // A heading line with known columns and no rows is an empty list of people and no fault.
        // It is the lack of any known column, as in the next row, that makes the reader refuse the
        // file.
        QTest::newRow("header only") << QStringLiteral("EfterNamn,Ort\r\n") << 0 << 0 << 0;
        QTest::newRow("no known column")
            << QStringLiteral("A,B\r\n1,2\r\n").repeated(20) << 0 << 0 << 1;
    }
    void csvMixedLines() {
        QFETCH(QString, text);
        QFETCH(int, people);
        QFETCH(int, skipped);
        QFETCH(int, faultLine);
        const auto read = ReadText(text, true);
        // A fault replaces the whole result, even when many good rows came before it, so there are
        // no people or skipped rows to compare in that case.
        if (faultLine > 0) {
            QVERIFY(std::holds_alternative<ReadFault>(read));
            QCOMPARE(std::get<ReadFault>(read).line, faultLine);
            return;
        }
        QVERIFY(std::holds_alternative<ReadPeople>(read));
        const ReadPeople& r = std::get<ReadPeople>(read);
        QCOMPARE(r.people.size(), people);
        QCOMPARE(r.skipped.size(), skipped);
        const QStringList lines =
            QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
        // Using value() gives an empty text for a line outside the file, so a wrong number fails
        // the check instead of ending the program.
        for (const ReadPerson& p : r.people)
            QVERIFY(lines.value(p.line - 1).startsWith(u"Berg"));
        for (const ReadFault& f : r.skipped) {
            QVERIFY(lines.value(f.line - 1).startsWith(u"Kort") ||
                    lines.value(f.line - 1).startsWith(u"Styr"));
            // A skipped row is reported at the line where it begins, so the two numbers are the
            // same in CSV. In a vCard the fault can lie further down than the BEGIN.
            QCOMPARE(f.begins, f.line);
        }
    }

    // Bytes are read as UTF-8 exactly when they are valid UTF-8, as they
    // are; otherwise as Windows-1252: among characters of two to four bytes
    // and among faults.
    void utf8WhenValid_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The text has characters of one, two, three and four bytes, repeated so that good text
        // stands before and after the bytes put in the middle. The faults cover stray, missing,
        // overlong and surrogate bytes.
        const QByteArray text = QStringLiteral("Åsa € 😀 ok ").toUtf8().repeated(5);
        QTest::newRow("valid") << text;
        QTest::newRow("a stray continuation byte") << text + "\x80" + text;
        QTest::newRow("continuation bytes at length") << text + "\xBF\xBF\xBF\xBF\xBF" + text;
        QTest::newRow("a character cut short") << text + "\xE2\x82" + text;
        QTest::newRow("at the very end") << text + "\xF0\x9F\x98";
        QTest::newRow("overlong") << text + "\xC0\xAF" + text;
        QTest::newRow("a surrogate") << text + "\xED\xA0\x80" + text;
    }
    void utf8WhenValid() {
        QFETCH(QByteArray, bytes);
        // The expected answer comes from Qt's own check of the bytes and not from a column, so a
        // row cannot carry a wrong expectation. A single bad sequence decides for the whole text:
        // the good letters around it are then read as Windows-1252 too, and Å becomes two
        // characters.
        const bool valid = QByteArrayView(bytes).isValidUtf8();
        const InputText input = DecodeImportText(bytes);
        QCOMPARE(input.encoding, valid ? InputEncoding::Utf8 : InputEncoding::Cp1252);
        QCOMPARE(input.utf8, valid ? bytes : FromCp1252(bytes).toUtf8());
    }

    void csvPeopleFaults_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::newRow("no known column") << "Namn2,Plats 9\r\nBerg,Umeå\r\n" << 1;
        // Headings are compared without regard to case, so these two are the same column. The file
        // is refused, since nothing says which of the two values should fill the box.
        QTest::newRow("column twice") << "EfterNamn,efternamn\r\nBerg,Ek\r\n" << 1;
        QTest::newRow("quote never closed") << "EfterNamn\r\n\"Berg\r\n" << 2;
    }
    void csvPeopleFaults() {
        QFETCH(QString, text);
        QFETCH(int, line);
        auto read = ReadPeopleCsv(text.toUtf8());
        QVERIFY(std::holds_alternative<ReadFault>(read));
        QCOMPARE(std::get<ReadFault>(read).line, line);
    }

    void decodeImportText_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("encoding");
        QTest::newRow("UTF-8") << QByteArray("\xC3\xA5") << "å" << int(InputEncoding::Utf8);
        // The mark at the start is taken off and is not part of the text. Left in place it would
        // stick to the first heading of a CSV file.
        QTest::newRow("UTF-8 with BOM")
            << QByteArray("\xEF\xBB\xBF\xC3\xA5") << "å" << int(InputEncoding::Utf8);
        QTest::newRow("Windows-1252")
            << QByteArray("\xE5 \x80\x81") << "å €\u0081" << int(InputEncoding::Cp1252);
        QTest::newRow("UTF-8 cut short")
            << QByteArray("ok\xC3") << "okÃ" << int(InputEncoding::Cp1252);
        // The length is given because the bytes include a zero, at which a plain C string would
        // end. The literal in the next row is also split before its a, which would otherwise be
        // read as one more hex digit.
        QTest::newRow("UTF-16 LE")
            << QByteArray("\xFF\xFE\xE5\x00", 4) << "å" << int(InputEncoding::Utf16);
        QTest::newRow("UTF-16 BE, half a pair") << QByteArray("\xFE\xFF\x00\xE5\xD8\x00\x00"
                                                              "a",
                                                              8)
                                                << "å\uFFFDa" << int(InputEncoding::Utf16);
        QTest::newRow("Latin-1 å alone") << QByteArray("\xE5") << "å" << int(InputEncoding::Cp1252);
        // The mark says UTF-8 but the byte after it is not valid there. The content decides over
        // the mark, so the whole is read as Windows-1252 and the mark's three bytes become three
        // visible characters.
        QTest::newRow("Windows-1252 after a UTF-8 byte order mark")
            << QByteArray("\xEF\xBB\xBF\xE5") << "ï»¿å" << int(InputEncoding::Cp1252);
    }
    void decodeImportText() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(int, encoding);
        const InputText input = DecodeImportText(bytes);
        QCOMPARE(QString::fromUtf8(input.utf8), text);
        QCOMPARE(int(input.encoding), encoding);
    }

    // Whatever the writers write, their readers give back, in each form.
    void peopleRoundTrip_data() {
        QTest::addColumn<Person>("person");
        QTest::newRow("plain") << MakePerson("Berg", "Anna", "");
        // The first name ends in a backslash. Written without an escape it would join with the
        // semicolon after it in the N property and shift the parts of the name.
        QTest::newRow("awkward") << MakePerson("O'Neil, \"Jr\"", "Åsa;Maj\\", "rad 1\r\nrad 2, 3");
        // The note is 300 characters long before its two final line breaks, so it has to be folded
        // in the vCard, and the breaks at its end must not be trimmed away by a reader.
        QTest::newRow("long note")
            << MakePerson("Öberg", "Ärla", QStringLiteral("€åäö ").repeated(60) + "\r\n\r\n");
        // The reader returns the empty names as they are, although the card has an e-mail address.
        // Naming somebody after the address belongs to the import plan and not to reading.
        QTest::newRow("empty names") << MakePerson("", "", "x");
        QTest::newRow("undefined code page bytes")
            << MakePerson("\u0081\u008D", "\u009D", "\u0090");
        QTest::newRow("formulas") << MakePerson("=cmd|' /C calc'!A0", "@SUM(1)", "+1\r\n-2");
        // These texts already begin with the apostrophe that the CSV writer uses as its guard, so
        // they come back right only if the writer adds another. The phone and the postal code are
        // guarded in one CSV form and not in the other.
        Person guards = MakePerson("'=Berg", "''Anna", "'");
        guards.fields.Tel = QStringLiteral("+46 8 123");
        guards.fields.PostNr = QStringLiteral("012 34");
        QTest::newRow("guards in the text, + and a leading zero") << guards;
    }
    void peopleRoundTrip() {
        QFETCH(Person, person);
        for (const VCardVersion version : {VCardVersion::V3, VCardVersion::V4}) {
            QByteArray vcard;
            bool dropped = false;
            AppendPersonVCard(vcard, person, version, "urn:uuid:x", &dropped);
            QVERIFY(!dropped);
            const ReadPeople read = ReadVCard(QString::fromUtf8(vcard));
            QCOMPARE(read.people.size(), 1);
            QVERIFY(SameTexts(read.people[0], person));
            QVERIFY(read.people[0].extras.isEmpty());
        }
        for (const CsvForm form : {CsvForm::Rfc4180, CsvForm::Spreadsheet}) {
            // The start of the file holds the heading line and, in the spreadsheet form, a byte
            // order mark before it. That is why the output goes through DecodeImportText before it
            // is read. The reader must also work out the separator by itself, as the two forms use
            // different ones.
            QByteArray csv = CsvFileStart(form);
            bool dropped = false;
            AppendRecordCsvRow(csv, person.fields, ToCp1252(person.comment), form, &dropped);
            QVERIFY(!dropped);
            auto people = ReadPeopleCsv(DecodeImportText(csv).utf8);
            QVERIFY(std::holds_alternative<ReadPeople>(people));
            const ReadPeople& read = std::get<ReadPeople>(people);
            QCOMPARE(read.people.size(), 1);
            QVERIFY(SameTexts(read.people[0], person));
            // Empty extras show that each column written was recognised as a box or as the
            // comment. A heading that the reader did not know would otherwise turn up here as a
            // labelled line.
            QVERIFY(read.people[0].extras.isEmpty());
        }
    }

    // A stored comment of any bytes comes back from export through import
    // as it was, in each form, but for the controls no reader takes, which
    // are left out and said so, and its line breaks, which are read as CR LF.
    void storedCommentRoundTrip_data() {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        QTest::newRow("every byte") << all;
        QTest::newRow("line breaks") << QByteArray("a\r\nb\rc\nd\r\r\n\n");
        QTest::newRow("quotes and separators") << QByteArray("\"x\", y; z \\ \"\"");
        QTest::newRow("plain") << QByteArray("Storgatan 1");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("formula") << QByteArray("=1+2");
        // The control is left out on writing, which brings the @ to the front. The guard has to be
        // decided on what is left, or the cell would begin with a bare @.
        QTest::newRow("formula behind a control") << QByteArray("\x01@x");
        QTest::newRow("digit") << QByteArray("012 34");
        QTest::newRow("apostrophe guard") << QByteArray("'-");
    }
    void storedCommentRoundTrip() {
        QFETCH(QByteArray, bytes);
        const auto isControl = [](char c) {
            const auto b = static_cast<unsigned char>(c);
            return (b < 0x20 && b != '\t' && b != '\r' && b != '\n') || b == 0x7F;
        };
        // vCard writes each line break (CR LF, or a lone CR or LF) as \n
        // before it leaves the controls out; CSV leaves them out first.
        QByteArray vcardRead;
        // This works out what a vCard reader should return, apart from the program's own code. CR
        // LF is taken as one break by stepping over its LF, and any other CR or LF is a break by
        // itself.
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\r' || bytes[i] == '\n') {
                if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                    ++i;
                vcardRead += "\r\n";
            } else if (!isControl(bytes[i])) {
                vcardRead += bytes[i];
            }
        }
        // The order matters where a control stands between a CR and an LF. In CSV the control goes
        // first and the two then meet as one break, while in a vCard they have already become two.
        QByteArray kept = bytes;
        kept.removeIf(isControl);
        const QByteArray csvRead = CommentBytes(FromCp1252(kept), nullptr);
        const bool anyControl = std::any_of(bytes.cbegin(), bytes.cend(), isControl);
        // The numbers stand for vCard 3.0, vCard 4.0, plain CSV and spreadsheet CSV, in the same
        // order as in everyByteRoundTrip. The two below 2 share one expected result and the other
        // two share the other.
        for (int form = 0; form < 4; ++form) {
            bool dropped = false;
            QByteArray out;
            if (form >= 2)
                out = CsvFileStart(form == 3 ? CsvForm::Spreadsheet : CsvForm::Rfc4180);
            AdressPost record;
            record.EfterNamn = QStringLiteral("Berg");
            if (form < 2)
                AppendRecordVCard(out, record, bytes,
                                  form == 1 ? VCardVersion::V4 : VCardVersion::V3, "urn:uuid:1",
                                  &dropped);
            else
                AppendRecordCsvRow(out, record, bytes,
                                   form == 3 ? CsvForm::Spreadsheet : CsvForm::Rfc4180, &dropped);
            // The flag must be set exactly when the comment had a control to lose. The breaks that
            // were rewritten do not set it, although those bytes changed too.
            QCOMPARE(dropped, anyControl);
            const QByteArray utf8 = DecodeImportText(out).utf8;
            auto read = form < 2 ? ReadPeopleVCard(utf8) : ReadPeopleCsv(utf8);
            QVERIFY(std::holds_alternative<ReadPeople>(read));
            const ReadPeople& people = std::get<ReadPeople>(read);
            QCOMPARE(people.people.size(), 1);
            QVERIFY(people.skipped.isEmpty());
            const QByteArray expected = form < 2 ? vcardRead : csvRead;
            // CSV passes over a cell of spaces alone.
            const bool spaces =
                std::all_of(expected.cbegin(), expected.cend(), [](char c) { return c == ' '; });
            QCOMPARE(people.people[0].comment, form >= 2 && spaces ? QByteArray() : expected);
        }
    }

    // Every byte the code page holds, as stored in a record and its
    // comment, comes back the same through export and import in each form;
    // the controls other than tab and line breaks are the only ones left
    // out, and said so.
    void everyByteRoundTrip_data() {
        QTest::addColumn<int>("form"); // 0, 1: vCard 3.0, 4.0; 2, 3: CSV, spreadsheet
        QTest::newRow("vCard 3.0") << 0;
        QTest::newRow("vCard 4.0") << 1;
        QTest::newRow("CSV") << 2;
        QTest::newRow("spreadsheet CSV") << 3;
    }
    void everyByteRoundTrip() {
        QFETCH(int, form);
        // The bytes from 20 to FF without DEL are 223. That gives as many records below, each
        // starting one byte further on than the one before.
        QByteArray held;
        for (int b = 0x20; b < 0x100; ++b) {
            if (b != 0x7F)
                held.append(char(b));
        }
        // Each field a window of the bytes, starting at another place, so
        // that every byte also stands first (where the formula guard looks)
        // and last (where trimming looks) in some field.
        QList<AdressPost> records;
        for (qsizetype start = 0; start < held.size(); ++start) {
            AdressPost r;
            for (const SlotLayout::TextField& field : SlotLayout::TextFields) {
                // The bytes are doubled so that a window starting near the end runs on from the
                // beginning. The field's offset shifts its start by up to 12, so the fields of one
                // record do not all begin with the same byte. Outer spaces are trimmed beforehand,
                // since an import would trim them and the comparison would fail for that alone.
                const QByteArray bytes = (held + held).mid(start + field.offset % 13, field.width);
                r.*field.member = TrimSpaces(FromCp1252(bytes));
            }
            records.append(r);
        }
        // Tab and line breaks, which are missing among the bytes held, are added here. The tab
        // stands first, where the guard has to deal with it, and there is an empty line before the
        // last one.
        const QByteArray comment = "\tline 1\r\n" + held + "\r\n\r\nlast";
        QByteArray out;
        bool dropped = false;
        if (form >= 2)
            out = CsvFileStart(form == 3 ? CsvForm::Spreadsheet : CsvForm::Rfc4180);
        for (const AdressPost& r : records) {
            if (form < 2)
                AppendRecordVCard(out, r, comment, form == 1 ? VCardVersion::V4 : VCardVersion::V3,
                                  "urn:uuid:1", &dropped);
            else
                AppendRecordCsvRow(out, r, comment,
                                   form == 3 ? CsvForm::Spreadsheet : CsvForm::Rfc4180, &dropped);
        }
        QVERIFY(!dropped);
        const InputText input = DecodeImportText(out);
        // The output has to be recognised as something other than Windows-1252. If it were taken
        // for that, each letter past ASCII would be read as two or more characters.
        QCOMPARE(input.encoding == InputEncoding::Cp1252, false);
        auto people = form >= 2 ? ReadPeopleCsv(input.utf8) : ReadPeopleVCard(input.utf8);
        QVERIFY(std::holds_alternative<ReadPeople>(people));
        const ReadPeople& read = std::get<ReadPeople>(people);
        QVERIFY(read.skipped.isEmpty());
        const ImportPlan plan = PlanImport(read.people);
        QCOMPARE(plan.records.size(), records.size());
        for (qsizetype i = 0; i < records.size(); ++i) {
            const PlannedRecord& p = plan.records[i];
            QCOMPARE(Boxes(p.record), Boxes(records[i]));
            QCOMPARE(p.comment, comment);
            // With everything back in its place the plan has nothing to report. A text that was
            // cut, replaced or moved to the comment would leave a line here even if the
            // comparisons above happened to pass.
            QVERIFY2(p.changes.isEmpty(), qPrintable(p.changes.join(u'|')));
        }
    }

    // Without --format the file's name says the format, for export -o and
    // for import; --format says it over the name.
    void formatFromName_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("begins");
        // Each row gives the start of the file expected, which tells the format and the version
        // without comparing all of it. The ending is read without regard to case, and a vCard is
        // 3.0 unless --vcard4 is given.
        QTest::newRow(".vcf") << QStringList{} << "ut.vcf" << 0 << QByteArray("BEGIN:VCARD\r\n");
        QTest::newRow(".VCARD") << QStringList{} << "ut.VCARD" << 0
                                << QByteArray("BEGIN:VCARD\r\nVERSION:3.0");
        QTest::newRow(".csv") << QStringList{} << "ut.csv" << 0 << QByteArray("EfterNamn,");
        QTest::newRow("--format over the name")
            << QStringList{"--format", "csv"} << "ut.vcf" << 0 << QByteArray("EfterNamn,");
        QTest::newRow("--vcard4") << QStringList{"--vcard4"} << "ut.vcf" << 0
                                  << QByteArray("BEGIN:VCARD\r\nVERSION:4.0");
        QTest::newRow("--spreadsheet") << QStringList{"--spreadsheet"} << "ut.csv" << 0
                                       << QByteArray("\xEF\xBB\xBF"
                                                     "EfterNamn;");
        // A name that says nothing, and an option that belongs to the other format, both end with
        // status 2. The begins column is not used for these rows.
        QTest::newRow("no format, no such name") << QStringList{} << "ut.txt" << 2 << QByteArray();
        QTest::newRow("--vcard4 with CSV")
            << QStringList{"--vcard4"} << "ut.csv" << 2 << QByteArray();
        QTest::newRow("--spreadsheet with vCard")
            << QStringList{"--spreadsheet"} << "ut.vcf" << 2 << QByteArray();
    }
    void formatFromName() {
        QFETCH(QStringList, options);
        QFETCH(QString, name);
        QFETCH(int, status);
        QFETCH(QByteArray, begins);
        QTemporaryDir dir;
        const QString data = dir.filePath("r.dat");
        const QString card = dir.filePath("in.vcf");
        QFile in(card);
        QVERIFY(in.open(QIODevice::WriteOnly));
        in.write("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Berg;Anna;;;\r\nEND:VCARD\r\n");
        in.close();
        // The export needs a register to read, and importing a small card is how the test makes
        // one. It holds a single person, which the size check at the end depends on.
        QCOMPARE(Adress({"import", card, data}).status, 0);
        const QString out = dir.filePath(name);
        QCOMPARE(Adress(QStringList{"export"} + options + QStringList{"-o", out, data}).status,
                 status);
        // A refused command must not leave a file behind, not even an empty one.
        QCOMPARE(QFileInfo::exists(out), status == 0);
        if (status == 0) {
            QVERIFY2(ReadBytes(out).startsWith(begins), ReadBytes(out).left(40).constData());
            // What was written reads back by its name alone, or by the
            // format given for it.
            const QStringList format =
                options.contains("--format") ? options.mid(0, 2) : QStringList{};
            QCOMPARE(
                Adress(QStringList{"import"} + format + QStringList{out, dir.filePath("igen.dat")})
                    .status,
                0);
            // One record of 200 bytes: the person came back, and came back once.
            QCOMPARE(QFileInfo(dir.filePath("igen.dat")).size(), 200);
        }
    }

    void recordUid() {
        const QByteArray uid = RecordUid(u"/home/anna/Adress.dat", 12);
        QVERIFY(uid.startsWith("urn:uuid:"));
        // The prefix is 9 characters and a UUID in its usual form with hyphens is 36. The same
        // register and record number give the same UID each time, and a change in either gives
        // another.
        QCOMPARE(uid.size(), 9 + 36);
        QCOMPARE(RecordUid(u"/home/anna/Adress.dat", 12), uid);
        QVERIFY(RecordUid(u"/home/anna/Adress.dat", 13) != uid);
        QVERIFY(RecordUid(u"/home/anna/Kunder.dat", 12) != uid);
    }

    void vcardVersionsWritten() {
        const Person person = MakePerson("Berg", "Anna", "");
        QByteArray v3;
        QByteArray v4;
        AppendPersonVCard(v3, person, VCardVersion::V3, "urn:uuid:1", nullptr);
        AppendPersonVCard(v4, person, VCardVersion::V4, "urn:uuid:1", nullptr);
        // The searches begin with the line end before the property, so they match a whole line and
        // not the tail of some longer name.
        QVERIFY(v3.contains("\r\nVERSION:3.0\r\n"));
        QVERIFY(v3.contains("\r\nUID:urn:uuid:1\r\n"));
        // Phones as plain text, which 3.0 readers take.
        QVERIFY(v3.contains("\r\nTEL:08-12 34 56\r\n"));
        QVERIFY(v4.contains("\r\nVERSION:4.0\r\n"));
        // In 4.0 the number is marked as text. The same number as in 3.0 is then written
        // unchanged, with its spaces and hyphen.
        QVERIFY(v4.contains("\r\nTEL;VALUE=text:08-12 34 56\r\n"));
    }
};

// Makes a main function with a core application and no window system, so the tests run where there
// is no display. The class is declared in a source file, so the code moc makes for it has to be
// included after it.
QTEST_GUILESS_MAIN(TestToolFormats)
#include "test_tool_formats.moc"
