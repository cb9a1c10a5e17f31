// A vCard or CSV file dropped on the window, or named at the start: its
// people are added to the open register after a question, each as OK saves a
// new record, and the report says what was changed; refused while a record is
// being edited, and refused whole when it cannot be read or does not fit.
#include "register/RecordCodec.h"
#include "tests/FileSizeLimit.h"
#include "tests/WindowFixture.h"
#include "tool/Messages.h"
#include "window/toolkit/Translations.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <optional>

namespace {

const QByteArray TwoCards = "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Öberg;Åsa;;;\r\nFN:Åsa Öberg\r\n"
                            "NOTE:rad 1\\nrad 2\r\nEND:VCARD\r\n"
                            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Ahl;Bo;;;\r\nFN:Bo Ahl\r\n"
                            "TEL:08-123 45\r\nEND:VCARD\r\n";
const QByteArray TwoRows = "EfterNamn,FörNamn,Anteckningar\r\n"
                           "Öberg,Åsa,\"rad 1\nrad 2\"\r\n"
                           "Ahl,Bo,\r\n";

// Drags the files over target and drops them there, as a file manager does
// (the names ride along as text too, which a text box would paste); then
// lets the import that follows the drop run. Whether the drag was taken.
bool Drop(QWidget* target, const QStringList& files) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(file);
    data.setUrls(urls);
    data.setText(files.join(u'\n'));
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    QCoreApplication::processEvents();
    return drop.isAccepted();
}

QWidget* DropTarget(frmAdr& w, const QString& name) {
    if (name == u"window")
        return &w;
    if (name == u"list")
        return w.AdressLista->viewport();
    if (name == u"comments box")
        return w.CommentsBox->viewport();
    return ControlNamed(w, name);
}

AdressPost SlotAt(const QByteArray& data, int slot) {
    return DecodeSlot(data.constData() + qsizetype(slot - 1) * 200);
}

} // namespace

class TestDrop : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InstallSwedishTranslations()); } // as the program does at start

    // Wherever it lands, the file's people are saved after the register's
    // last slot, comments past the comments in use, and listed in order.
    void dropAddsPeople_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("vCard on the window") << "window"
                                             << "kontakter.vcf" << TwoCards;
        QTest::newRow("CSV on the list") << "list"
                                         << "kontakter.csv" << TwoRows;
        QTest::newRow("vCard on a text box") << "EfterNamn"
                                             << "kontakter.vcf" << TwoCards;
        QTest::newRow("CSV on the comments box") << "comments box"
                                                 << "kontakter.csv" << TwoRows;
        QTest::newRow("vCard by its content alone") << "window"
                                                    << "kontakter" << TwoCards;
    }
    void dropAddsPeople() {
        QFETCH(QString, target);
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        WindowFixture f;
        f.WriteDefaultRegister({{"Berg", "Anna", "anteckning"}, {"Ek", "Olle", "", true}});
        const QString file = f.dir.filePath(name);
        WriteBytes(file, content);
        frmAdr& w = f.Start();
        const QString caption = w.windowTitle();

        QVERIFY(Drop(DropTarget(w, target), {file}));
        QCOMPARE(f.services.boxes.size(), 2);
        QCOMPARE(f.services.boxes[0].buttons, MsgButtons::AddCancel);
        QVERIFY2(f.services.boxes[0].text.startsWith(QStringLiteral("Lägga till 2 personer från ")),
                 qPrintable(f.services.boxes[0].text));
        QVERIFY2(f.services.boxes[1].text.startsWith(Msg::ImportSummary(2, 3, 4, 0, 0)),
                 qPrintable(f.services.boxes[1].text));

        // After the deleted slot 2, each in the next slot; the comment
        // appended past the one in use, with the box's line breaks.
        const QByteArray data = ReadBytes(f.DataPath());
        const QByteArray comments = ReadBytes(f.CommentPath());
        QCOMPARE(data.size(), 4 * 200);
        const AdressPost third = SlotAt(data, 3);
        QCOMPARE(TrimSpaces(third.EfterNamn), QStringLiteral("Öberg"));
        QCOMPARE(third.Deleted, 0);
        QCOMPARE(third.CommentPos, qint32(QByteArray("anteckning").size()) + 1);
        QCOMPARE(comments.mid(third.CommentPos - 1, third.CommentLen), "rad 1\r\nrad 2");
        QCOMPARE(TrimSpaces(SlotAt(data, 4).EfterNamn), QStringLiteral("Ahl"));
        QCOMPARE(w.SlotCount, 4);

        QCOMPARE(ListTexts(*w.AdressLista), (QStringList{"Ahl, Bo", "Berg, Anna", "Öberg, Åsa"}));
        QCOMPARE(w.AdressLista->ItemData(0), 4);
        QCOMPARE(w.AdressLista->ItemData(2), 3);
        // The last one added is selected and shown (no file name pasted into
        // a box); the caption keeps its count, as after OK.
        QCOMPARE(w.AdressLista->ListIndex(), 0);
        QCOMPARE(w.EfterNamn->Text(), QStringLiteral("Ahl"));
        QCOMPARE(w.Tel->Text(), content == TwoCards ? QStringLiteral("08-123 45") : QString());
        QCOMPARE(w.windowTitle(), caption);
        QVERIFY(InBrowseMode(w));

        // A save after the import goes to the next slot.
        w.AddButton_Click();
        w.EfterNamn->SetText(QStringLiteral("Ny"));
        w.OkButton_Click();
        QCOMPARE(ReadBytes(f.DataPath()).size(), 5 * 200);
    }

    // The question answered Cancel, a record being edited, a file that
    // cannot be read or has nobody to add, or more people than slots: nothing
    // is written and the list stays as it was.
    void refusedDropWritesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint32>("slotCount");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("asked");
        QTest::newRow("answered Cancel") << "a.vcf" << TwoCards << 2 << false << true;
        QTest::newRow("while editing") << "a.vcf" << TwoCards << 2 << true << false;
        QTest::newRow("a card not ended")
            << "a.vcf" << QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nN:Ek;Bo;;;\r\n") << 2 << false
            << false;
        QTest::newRow("a quote never closed")
            << "a.csv" << QByteArray("EfterNamn\r\nBerg\r\n\"Ek\r\n") << 2 << false << false;
        QTest::newRow("nobody to add")
            << "a.csv" << QByteArray("EfterNamn,FörNamn\r\n,\r\n") << 2 << false << false;
        QTest::newRow("past slot 32767") << "a.vcf" << TwoCards << 32766 << false << false;
    }
    void refusedDropWritesNothing() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(qint32, slotCount);
        QFETCH(bool, editing);
        QFETCH(bool, asked);
        WindowFixture f;
        QList<FixtureRecord> records(slotCount, {"Berg", "Anna"});
        records.first().comment = QStringLiteral("anteckning");
        f.WriteDefaultRegister(records);
        const QByteArray data = ReadBytes(f.DataPath());
        const QByteArray comments = ReadBytes(f.CommentPath());
        const QString file = f.dir.filePath(name);
        WriteBytes(file, content);
        frmAdr& w = f.Start();
        if (editing) {
            w.AddButton_Click();
            w.EfterNamn->SetText(QStringLiteral("Halvskriven"));
        }
        f.services.boxAnswers = {MsgAnswer::Cancel};

        QVERIFY(Drop(&w, {file}));
        QCOMPARE(f.services.boxes.size(), 1);
        QCOMPARE(f.services.boxes[0].buttons, asked ? MsgButtons::AddCancel : MsgButtons::Ok);
        QCOMPARE(f.services.boxes[0].icon, asked ? MsgIcon::None : MsgIcon::Stop);
        QCOMPARE(ReadBytes(f.DataPath()), data);
        QCOMPARE(ReadBytes(f.CommentPath()), comments);
        QCOMPARE(w.AdressLista->ListCount(), slotCount);
        QCOMPARE(w.SlotCount, slotCount);
        QVERIFY(!f.services.endStatus);
        if (editing) {
            QVERIFY(!w.OkButton->isHidden());
            QCOMPARE(w.EfterNamn->Text(), QStringLiteral("Halvskriven"));
        }
    }

    // A save that fails after the question saves none of the people: the
    // files, the list and the slot count stay as they were. A failed write
    // ends the program, as a failed OK does; files that are gone are
    // refused, and the window stays.
    void failedDropSavesNobody_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("ends");
        QTest::newRow("the slots cannot be written") << "file size limit" << true;
        QTest::newRow("the comments file is gone") << "rm cmt" << false;
    }
    void failedDropSavesNobody() {
        if (!FileSizeLimit::Available)
            QSKIP("needs a file size limit");
        FileSizeLimit::IgnoreSignal();
        QFETCH(QString, fault);
        QFETCH(bool, ends);
        WindowFixture f;
        f.WriteDefaultRegister({{"Berg", "Anna", "anteckning"}, {"Ek", "Olle"}});
        const QByteArray data = ReadBytes(f.DataPath());
        const QByteArray comments = ReadBytes(f.CommentPath());
        const QString file = f.dir.filePath("kontakter.vcf");
        WriteBytes(file, TwoCards);
        frmAdr& w = f.Start();
        if (fault == u"rm cmt")
            QVERIFY(QFile::remove(f.CommentPath()));
        // The comments fit; the two new slots, past 600 bytes, do not.
        std::optional<FileSizeLimit> limited;
        if (fault == u"file size limit")
            limited.emplace(600);

        QVERIFY(Drop(&w, {file}));
        limited.reset();
        QCOMPARE(f.services.boxes.size(), 2);
        QCOMPARE(f.services.boxes[1].icon, MsgIcon::Stop);
        QCOMPARE(f.services.endStatus.has_value(), ends);
        QCOMPARE(ReadBytes(f.DataPath()), data);
        if (fault != u"rm cmt")
            QCOMPARE(ReadBytes(f.CommentPath()), comments);
        QCOMPARE(ListTexts(*w.AdressLista), (QStringList{"Berg, Anna", "Ek, Olle"}));
        QCOMPARE(w.SlotCount, 2);
    }

    // What was cut, replaced or skipped is in the report, as import prints it.
    void reportSaysWhatChanged() {
        WindowFixture f;
        const QString file = f.dir.filePath("in.csv");
        WriteBytes(file, "EfterNamn,FörNamn\r\n"
                         "Mycket-Långt-Efternamn-Som-Kapas,Ω\r\n"
                         ",\r\n"
                         "Berg,Anna\r\n");
        frmAdr& w = f.Start();
        QVERIFY(Drop(&w, {file}));
        QCOMPARE(f.services.boxes.size(), 2);
        QVERIFY(f.services.boxes[0].text.startsWith(QStringLiteral("Lägga till 2 personer från ")));
        const QString report = f.services.boxes[1].text;
        QVERIFY2(report.startsWith(Msg::ImportSummary(2, 1, 2, 1, 1)), qPrintable(report));
        for (const QString& line : {Msg::SkippedPerson(3),
                                    Msg::ChangeCut(QStringLiteral("EfterNamn"), 20,
                                                   QStringLiteral("Mycket-Långt-Efterna")),
                                    Msg::ChangeReplaced(QStringLiteral("FörNamn"), 1)})
            QVERIFY2(report.contains(line), qPrintable(line + QStringLiteral("\n") + report));
        QCOMPARE(ListTexts(*w.AdressLista), (QStringList{"Berg, Anna", "Mycket-Långt-Efterna, ?"}));
    }

    // A long report is cut where the box would outgrow the screen, and says
    // how much was left out.
    void longReportIsCut() {
        WindowFixture f;
        QByteArray csv = "EfterNamn,FörNamn\r\n";
        for (int i = 0; i < 45; ++i)
            csv += "Ett-Efternamn-Längre-Än-Tjugo," + QByteArray::number(i) + "\r\n";
        const QString file = f.dir.filePath("in.csv");
        WriteBytes(file, csv);
        f.Start();
        QVERIFY(Drop(f.window.get(), {file}));
        QCOMPARE(f.services.boxes.size(), 2);
        const QStringList lines = f.services.boxes[1].text.split(u'\n');
        // The summary, a blank line, 40 of the 90 lines, and what is left out.
        QCOMPARE(lines.size(), 43);
        QCOMPARE(lines.first(), Msg::ImportSummary(45, 1, 45, 45, 0));
        QCOMPARE(lines.last(), frmAdr::tr("(%n more line(s) not shown; \"adress import --dry-run\" "
                                          "lists them all.)",
                                          nullptr, 50));
        QCOMPARE(f.window->AdressLista->ListCount(), 45);
    }

    // People already in the register are not added again: the question says
    // how many and the report who; a file of nobody new adds nothing and
    // says so without the stop sign. A card twice in the file is added once.
    void knownPeopleAreNotAddedAgain_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("reportLine");
        // The register's two have the telephone 08-123456, and the e-mail
        // addresses berg@ and ahl@example.se.
        const QByteArray ahl = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:AHL;bo;;;\r\n"
                               "TEL;TYPE=CELL:+46 8 123 456\r\nEND:VCARD\r\n";
        const QByteArray berg = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Berg;Anna;;;\r\n"
                                "EMAIL:BERG@example.se\r\nEND:VCARD\r\n";
        const QByteArray öberg = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Öberg;Åsa;;;\r\n"
                                 "EMAIL:asa@example.se\r\nEND:VCARD\r\n";
        QTest::newRow("one of two there, by the telephone")
            << öberg + ahl << QStringLiteral("Lägga till 1 person från ")
            << QStringList{"Ahl, Bo", "Berg, Anna", "Öberg, Åsa"}
            << QStringLiteral(
                   "Rad 6: AHL, bo finns redan i registret (plats 2) och läggs inte till");
        QTest::newRow("both there, by telephone and e-mail")
            << ahl + berg << QStringLiteral("Ingen från ") << QStringList{"Ahl, Bo", "Berg, Anna"}
            << QStringLiteral("Rad 6: Berg, Anna finns redan i registret (plats 1) och läggs inte "
                              "till");
        QTest::newRow("a card twice in the file")
            << öberg + öberg << QStringLiteral("Lägga till 1 person från ")
            << QStringList{"Ahl, Bo", "Berg, Anna", "Öberg, Åsa"}
            << QStringLiteral("Rad 6: Öberg, Åsa är samma person som på rad 1 och läggs inte till "
                              "två gånger");
    }
    void knownPeopleAreNotAddedAgain() {
        QFETCH(QByteArray, content);
        QFETCH(QString, question);
        QFETCH(QStringList, listed);
        QFETCH(QString, reportLine);
        WindowFixture f;
        f.WriteDefaultRegister({{"Berg", "Anna"}, {"Ahl", "Bo"}});
        const QString file = f.dir.filePath("kontakter.vcf");
        WriteBytes(file, content);
        frmAdr& w = f.Start();

        QVERIFY(Drop(&w, {file}));
        QVERIFY(!f.services.boxes.isEmpty());
        const QString first = f.services.boxes[0].text;
        QVERIFY2(first.startsWith(question), qPrintable(first));
        // The question names them too, before the answer.
        QVERIFY2(first.contains(reportLine), qPrintable(first));
        const QString all = f.services.boxes.last().text;
        QVERIFY2(all.contains(reportLine), qPrintable(all));
        QVERIFY2(
            all.contains(QStringLiteral("finns redan i registret och läggs inte till.")) ||
                all.contains(QStringLiteral("står två gånger i filen och läggs till en gång.")),
            qPrintable(all));
        QCOMPARE(f.services.boxes.last().icon, MsgIcon::None);
        QCOMPARE(ListTexts(*w.AdressLista), listed);
    }

    // Other files are not taken: a text box gets them as it always has.
    void otherFilesAreNotTaken() {
        WindowFixture f;
        const QString file = f.dir.filePath("Adress.dat");
        f.WriteDefaultRegister({{"Berg", "Anna"}});
        frmAdr& w = f.Start();
        QVERIFY(!Drop(&w, {file}));
        QVERIFY(!Drop(w.AdressLista->viewport(), {file}));
        QVERIFY(f.services.boxes.isEmpty());
    }

    // Started with a file ("Open with"), the program asks once its register
    // is open, and imports into it.
    void fileNamedAtTheStart() {
        WindowFixture f;
        f.WriteDefaultRegister({{"Berg", "Anna"}});
        const QString file = f.dir.filePath("kontakter.vcf");
        WriteBytes(file, TwoCards);
        f.window = std::make_unique<frmAdr>(f.services);
        f.window->FileToImport = file;
        f.window->show();
        QTRY_COMPARE(f.services.boxes.size(), 2);
        QVERIFY(f.services.boxes[0].text.contains(QDir::toNativeSeparators(file)));
        QCOMPARE(ListTexts(*f.window->AdressLista),
                 (QStringList{"Ahl, Bo", "Berg, Anna", "Öberg, Åsa"}));
        QCOMPARE(ReadBytes(f.DataPath()).size(), 3 * 200);
        // Once only: a later activation asks nothing.
        f.window->Form_Activate();
        QCoreApplication::processEvents();
        QCOMPARE(f.services.boxes.size(), 2);

        // Opened with the same file again, nobody is added twice.
        f.window.reset();
        f.services.boxes.clear();
        f.window = std::make_unique<frmAdr>(f.services);
        f.window->FileToImport = file;
        f.window->show();
        QTRY_COMPARE(f.services.boxes.size(), 1);
        QVERIFY2(f.services.boxes[0].text.contains(
                     QStringLiteral("2 finns redan i registret och läggs inte till.")),
                 qPrintable(f.services.boxes[0].text));
        QCOMPARE(ReadBytes(f.DataPath()).size(), 3 * 200);
    }
};

QTEST_MAIN(TestDrop)
#include "test_drop.moc"
