// The record commands on the real window: what each does to the list, the
// boxes, the caption and the exact bytes of both register files.
#include "tests/FileSizeLimit.h"
#include "tests/WindowFixture.h"

#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>

#include <limits>

namespace {

// The counterpart of InBrowseMode. A window caught halfway between the modes satisfies neither, so
// tests check for the mode they expect instead of negating the other. isVisible is also false
// while the window itself is not shown, so Start must come first.
bool InEditMode(const frmAdr& w) {
    return !w.AddButton->isVisible() && !w.EditButton->isVisible() &&
           !w.DeleteButton->isVisible() && w.OkButton->isVisible() && w.CancelButton->isVisible() &&
           !w.FileMenu->menuAction()->isEnabled();
}

void Click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// The point is in the coordinates of the list's viewport, so mouse events that use it must be sent
// to list.viewport() and not to the list itself.
QPoint EntryCentre(const ListBox& list, int index) {
    return list.visualRect(list.model()->index(index, 0)).center();
}

// Slots count from 1 and take 200 bytes: slot 2 is bytes 200 to 399. A slot past the end of the
// data gives a short or empty array, which then fails the comparison.
QByteArray SlotBytesAt(const QByteArray& data, int slot) {
    return data.mid((slot - 1) * 200, 200);
}

// The boxes as a user fills them; the comment with the editor's own line breaks.
void Fill(frmAdr& w, const AdressPost& p, const QString& comment) {
    // RecordBoxes pairs a box of the window with a field of AdressPost through member pointers.
    // Fill, BoxTexts and TextsOf all walk this table, so their lists agree in order and a box
    // added to it is covered by all three.
    for (const frmAdr::RecordBox& r : frmAdr::RecordBoxes())
        (w.*r.box)->SetText(p.*r.field);
    w.CommentsBox->setPlainText(comment);
}

QStringList BoxTexts(const frmAdr& w) {
    QStringList texts;
    for (const frmAdr::RecordBox& r : frmAdr::RecordBoxes())
        texts.append((w.*r.box)->Text());
    // Text() gives the comment with CR LF line breaks, while toPlainText() gives plain LF. Lists
    // to be compared with this one must therefore hold "\r\n".
    return texts << w.CommentsBox->Text();
}

QStringList TextsOf(const AdressPost& p, const QString& comment) {
    QStringList texts;
    for (const frmAdr::RecordBox& r : frmAdr::RecordBoxes())
        texts.append(p.*r.field);
    return texts << comment;
}

// A data file of slotCount slots, all deleted but liveSlot ("Berg, Anna").
QByteArray DataWithOneLive(int slotCount, int liveSlot) {
    // The deleted slot is encoded once and its bytes repeated, because the tests ask for more than
    // 32000 slots, over 6 million bytes. A liveSlot outside 1 to slotCount would leave no live
    // record at all.
    AdressPost deleted = MakePost("Gammal", "Post");
    deleted.Deleted = DeletedMark;
    const QByteArray dead = SlotOf(deleted);
    QByteArray data;
    data.reserve(qsizetype(slotCount) * 200);
    for (int i = 1; i <= slotCount; ++i)
        data += i == liveSlot ? SlotOf(MakePost("Berg", "Anna")) : dead;
    return data;
}

} // namespace

class TestCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
        // A write past the size limit is to fail, not to kill the test.
        FileSizeLimit::IgnoreSignal();
    }

    void addSavesBothFilesAndSurvivesRestart() {
        WindowFixture f;
        f.WriteDefaultRegister({{"Berg", "Anna", "abc"}, {"Ek", "Bo"}});
        const QByteArray data = ReadBytes(f.DataPath());
        frmAdr& w = f.Start();
        // Selects the second entry, so that the check after Add can tell a selection left alone
        // from one reset to the first.
        w.AdressLista->SetListIndex(1);

        Click(w.AddButton);
        QVERIFY(InEditMode(w));
        // EDITMODE False together with the edit-mode buttons means that OK will add a new record;
        // True means that it will overwrite the selected one.
        QCOMPARE(w.EDITMODE, frmAdr::False);
        // Eight empty texts: the seven record boxes and the comment.
        QCOMPARE(BoxTexts(w), QStringList(8, QString()));
        QCOMPARE(QApplication::focusWidget(), w.EfterNamn);
        QCOMPARE(w.AdressLista->ListIndex(), 1);

        // The list entry takes the boxes as typed; the record is trimmed and
        // cut to the field widths.
        const QString förNamn = QStringLiteral("Fredrika Ulrika Sofia Å");
        // The first name has 23 characters and its field takes 20, so the record is to hold
        // "Fredrika Ulrika Sofi".
        AdressPost stored = MakePost("Cederholm", förNamn.left(20));
        // The comments file already holds the 3 bytes "abc", so the new comment starts at 4. Its
        // 16 bytes are "Rad ett" (7), CR LF (2) and "Rad två" (7), with the outer spaces trimmed.
        stored.CommentPos = 4;
        stored.CommentLen = 16;
        // Copied from stored before the names are changed, so that what is typed and what is
        // expected on disk differ in just those two names and the spaces around the comment.
        AdressPost typed = stored;
        typed.EfterNamn = QStringLiteral("Cederholm  ");
        typed.FörNamn = förNamn;
        Fill(w, typed, QStringLiteral("  Rad ett\nRad två "));
        Click(w.OkButton);

        // The new slot goes after the two old ones, whose bytes must not change.
        QCOMPARE(ReadBytes(f.DataPath()), data + SlotOf(stored));
        QCOMPARE(ReadBytes(f.CommentPath()), QByteArray("abcRad ett\r\nRad tv\xe5"));
        QCOMPARE(ListTexts(*w.AdressLista),
                 (QStringList{"Berg, Anna", "Cederholm  , " + förNamn, "Ek, Bo"}));
        QCOMPARE(w.AdressLista->ListIndex(), 1);
        // The item data is the slot number, not the list position: the record sorts into index 1
        // but lives in slot 3.
        QCOMPARE(w.AdressLista->ItemData(1), 3);
        QCOMPARE(w.SlotCount, 3);
        QCOMPARE(BoxTexts(w), TextsOf(stored, QStringLiteral("Rad ett\r\nRad två")));
        QVERIFY(InBrowseMode(w));
        QCOMPARE(QApplication::focusWidget(), w.AdressLista);
        QCOMPARE(w.windowTitle(), QStringLiteral("Adress Register    2  Poster"));

        // The first window must be gone before the second is made. Start alone would build the new
        // one while the old one still existed, since the pointer is replaced after construction.
        f.window.reset();
        frmAdr& again = f.Start();
        // A list filled from disk shows the stored names, so the trailing spaces and the last
        // three letters that the list showed before the restart are gone.
        QCOMPARE(ListTexts(*again.AdressLista),
                 (QStringList{"Berg, Anna", "Cederholm, " + förNamn.left(20), "Ek, Bo"}));
        again.AdressLista->SetListIndex(1);
        QCOMPARE(BoxTexts(again), TextsOf(stored, QStringLiteral("Rad ett\r\nRad två")));
        QCOMPARE(again.CommentsBox->toPlainText(), QStringLiteral("Rad ett\nRad två"));
    }

    void editOverwritesItsSlotAndResorts() {
        WindowFixture f;
        // The first comment is 13 bytes: 6 for "Första", 2 for the line break and 5 for "raden".
        // The second record has none, so these 13 bytes are the whole comments file.
        f.WriteDefaultRegister({{"Berg", "Anna", "Första\r\nraden"}, {"Ek", "Bo"}});
        const QByteArray data = ReadBytes(f.DataPath());
        const QByteArray comments = ReadBytes(f.CommentPath());
        frmAdr& w = f.Start();

        Click(w.EditButton);
        QVERIFY(InEditMode(w));
        QCOMPARE(w.EDITMODE, frmAdr::True);
        QCOMPARE(w.EfterNamn->Text(), QStringLiteral("Berg"));
        w.EfterNamn->SetText(QStringLiteral("Öberg"));
        Click(w.OkButton);

        // The comment read back and saved unchanged is appended byte for byte.
        AdressPost stored = MakePost("Öberg", "Anna");
        // MakePost derives the address from the surname, but the edit changed the surname box
        // alone, so the old address must still be in the slot.
        stored.Email = QStringLiteral("berg@example.se");
        // The edited comment is not written over the old one: it is appended after byte 13, and
        // the slot is pointed at the new copy. The old bytes stay in the file with no slot using
        // them.
        stored.CommentPos = 14;
        stored.CommentLen = 13;
        QCOMPARE(ReadBytes(f.DataPath()), SlotOf(stored) + SlotBytesAt(data, 2));
        QCOMPARE(ReadBytes(f.CommentPath()), comments + comments);
        QCOMPARE(ListTexts(*w.AdressLista), (QStringList{"Ek, Bo", "Öberg, Anna"}));
        // The entry moves to the end of the list under its new name but keeps slot 1, which the
        // item data shows.
        QCOMPARE(w.AdressLista->ListIndex(), 1);
        QCOMPARE(w.AdressLista->ItemData(1), 1);
        QCOMPARE(w.SlotCount, 2);
        QCOMPARE(w.EfterNamn->Text(), QStringLiteral("Öberg"));
        QVERIFY(InBrowseMode(w));
    }

    // CommentLen counts the bytes written, after trimming spaces; line breaks
    // are stored as CR LF.
    void commentBytesAndLength_data() {
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << "" << QByteArray();
        QTest::newRow("spaces only") << "   " << QByteArray();
        QTest::newRow("trimmed at both ends") << "  hej  " << QByteArray("hej");
        // Trimming takes spaces but not line breaks, so the last CR LF stays: 5 + 2 + 5 + 2 = 14
        // bytes.
        QTest::newRow("line breaks") << "rad 1\nrad 2\n" << QByteArray("rad 1\r\nrad 2\r\n");
        QTest::newRow("Windows-1252 letters") << "åäö €" << QByteArray("\xe5\xe4\xf6 \x80");
        // A character the code page lacks becomes one question mark, even the emoji, which takes
        // two UTF-16 units in a QString. Counting QString units would give 4 here instead of 3.
        QTest::newRow("outside the code page") << "a😀ł" << QByteArray("a??");
    }

    void commentBytesAndLength() {
        QFETCH(QString, comment);
        QFETCH(QByteArray, bytes);
        WindowFixture f;
        f.WriteDefaultRegister({{"Berg", "Anna", "abc"}});
        frmAdr& w = f.Start();
        Click(w.AddButton);
        w.EfterNamn->SetText(QStringLiteral("Ny"));
        w.CommentsBox->setPlainText(comment);
        Click(w.OkButton);

        // A fresh AdressPost stands for the boxes that Add emptied and the test left alone.
        AdressPost stored;
        stored.EfterNamn = QStringLiteral("Ny");
        // Even an empty comment gets the position after "abc", with length 0.
        stored.CommentPos = 4;
        stored.CommentLen = qint32(bytes.size());
        QCOMPARE(SlotBytesAt(ReadBytes(f.DataPath()), 2), SlotOf(stored));
        QCOMPARE(ReadBytes(f.CommentPath()), "abc" + bytes);
        // Compared in encoded form, so that a character outside the code page and the question
        // mark it is stored as count as equal.
        QCOMPARE(ToCp1252(w.CommentsBox->Text()), bytes);
    }

    void cancelRestoresAndWritesNothing_data() {
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("command");
        QTest::addColumn<qint16>("editMode");
        QTest::newRow("after Add") << false << "add" << frmAdr::False;
        QTest::newRow("after Edit") << false << "edit" << frmAdr::True;
        QTest::newRow("after Add on an empty list") << true << "add" << frmAdr::False;
    }

    void cancelRestoresAndWritesNothing() {
        QFETCH(bool, empty);
        QFETCH(QString, command);
        QFETCH(qint16, editMode);
        WindowFixture f;
        if (!empty)
            f.WriteDefaultRegister({{"Berg", "Anna", "text"}});
        frmAdr& w = f.Start();
        // Taken before the command, because Add empties the boxes and Fill below overwrites them;
        // Cancel has to bring back exactly these texts.
        const QStringList shown = BoxTexts(w);
        Click(command == "add" ? w.AddButton : w.EditButton);
        Fill(w, MakePost("Annan", "Person"), QStringLiteral("annat"));
        Click(w.CancelButton);
        QVERIFY(InBrowseMode(w));
        // Cancel leaves EDITMODE as the command set it, so after a cancelled Edit it is still True
        // although the window is back in browse mode. EDITMODE alone therefore does not tell the
        // mode.
        QCOMPARE(w.EDITMODE, editMode);
        QCOMPARE(BoxTexts(w), shown);
        // One slot of 200 bytes and the 4 bytes of "text", or nothing for the empty register.
        // QFileInfo gives 0 for a missing file too, so the empty case does not show whether the
        // files exist.
        QCOMPARE(QFileInfo(f.DataPath()).size(), empty ? 0 : 200);
        QCOMPARE(QFileInfo(f.CommentPath()).size(), empty ? 0 : 4);
        QCOMPARE(w.AdressLista->ListCount(), empty ? 0 : 1);
    }

    void editWithNothingSelectedBeeps() {
        WindowFixture f;
        // No register was written, so the list is empty and there is nothing to edit.
        frmAdr& w = f.Start();
        Click(w.EditButton);
        QCOMPARE(f.services.beeps, 1);
        QVERIFY(InBrowseMode(w));
        QCOMPARE(w.EDITMODE, frmAdr::False);
    }

    // Edit mode leaves the list usable: a double-click turns the edit into an
    // edit of that entry, a single click only shows it.
    void selectingAnotherEntryWhileAdding_data() {
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("double-click: OK overwrites it")
            << true << QStringList{"Berg, Anna", "Ek, Bo"};
        QTest::newRow("click: OK saves its texts as a new record")
            << false << QStringList{"Berg, Anna", "Ek, Bo", "Ek, Bo"};
    }

    void selectingAnotherEntryWhileAdding() {
        QFETCH(bool, doubleClick);
        QFETCH(QStringList, listed);
        WindowFixture f;
        f.WriteDefaultRegister({{"Berg", "Anna"}, {"Ek", "Bo"}});
        const QByteArray data = ReadBytes(f.DataPath());
        frmAdr& w = f.Start();
        Click(w.AddButton);
        // Index 1 is "Ek, Bo", a different entry from the one selected at the start.
        const QPoint second = EntryCentre(*w.AdressLista, 1);
        // A double-click is a click, then the double-click and its release.
        QTest::mouseClick(w.AdressLista->viewport(), Qt::LeftButton, {}, second);
        if (doubleClick) {
            QTest::mouseDClick(w.AdressLista->viewport(), Qt::LeftButton, {}, second);
            QTest::mouseRelease(w.AdressLista->viewport(), Qt::LeftButton, {}, second);
        }
        // Both kinds of click load the entry into the boxes without leaving edit mode. What
        // differs is EDITMODE, and with it the slot that OK writes to.
        QCOMPARE(w.EfterNamn->Text(), QStringLiteral("Ek"));
        QVERIFY(InEditMode(w));
        QCOMPARE(w.EDITMODE, doubleClick ? frmAdr::True : frmAdr::False);
        Click(w.OkButton);

        AdressPost stored = MakePost("Ek", "Bo");
        // The comments file is empty, so the next free position is 1. Saving sets it although the
        // comment has no bytes.
        stored.CommentPos = 1;
        QCOMPARE(ListTexts(*w.AdressLista), listed);
        // After a double-click the record replaces slot 2 and the file keeps its size. After a
        // single click the same texts go into a new slot 3, which is why the list shows the name
        // twice.
        QCOMPARE(ReadBytes(f.DataPath()),
                 doubleClick ? SlotBytesAt(data, 1) + SlotOf(stored) : data + SlotOf(stored));
        QCOMPARE(w.SlotCount, doubleClick ? 2 : 3);
    }

    void deleteMarksTheSlot_data() {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<int>("selectedAfter");
        QTest::addColumn<QString>("shownAfter");
        QTest::addColumn<int>("beeps");
        const QStringList five = {"Alm, Ada", "Berg, Bo", "Ceder, Cia", "Dahl, Dan", "Ek, Eva"};
        // After a delete the entry before the deleted one is selected, but index 0 has none before
        // it and stays at 0. With nothing left the selection is -1.
        QTest::newRow("index 3 selects index 2")
            << 5 << 3 << true << QStringList{"Alm, Ada", "Berg, Bo", "Ceder, Cia", "Ek, Eva"} << 2
            << "Ceder" << 0;
        QTest::newRow("index 0 selects the new first")
            << 5 << 0 << true << five.mid(1) << 0 << "Berg" << 0;
        QTest::newRow("the only entry leaves the boxes as they were")
            << 1 << 0 << true << QStringList{} << -1 << "Alm" << 0;
        QTest::newRow("answered Cancel") << 5 << 3 << false << five << 3 << "Dahl" << 0;
        // The question comes before the check for a selection, so this row expects one message box
        // as well as one beep.
        QTest::newRow("nothing selected beeps after asking")
            << 0 << -1 << true << QStringList{} << -1 << "" << 1;
    }

    void deleteMarksTheSlot() {
        QFETCH(int, records);
        QFETCH(int, selected);
        QFETCH(bool, confirmed);
        QFETCH(QStringList, listed);
        QFETCH(int, selectedAfter);
        QFETCH(QString, shownAfter);
        QFETCH(int, beeps);
        // The names are already in alphabetical order, so list index and slot agree: index 3 is
        // slot 4 and starts at byte 600. The expected bytes below are computed from that, and a
        // record out of order would break them.
        const QList<FixtureRecord> all = {{"Alm", "Ada"},
                                          {"Berg", "Bo", "b"},
                                          {"Ceder", "Cia"},
                                          {"Dahl", "Dan", "Dahls kommentar"},
                                          {"Ek", "Eva"}};
        WindowFixture f;
        f.WriteDefaultRegister(all.mid(0, records));
        const QByteArray data = ReadBytes(f.DataPath());
        const QByteArray comments = ReadBytes(f.CommentPath());
        frmAdr& w = f.Start();
        w.AdressLista->SetListIndex(selected);
        const QString caption = w.windowTitle();
        // The answer must be queued before the click, since the question is asked while the click
        // is being handled.
        if (!confirmed)
            f.services.boxAnswers.push_back(MsgAnswer::Cancel);

        Click(w.DeleteButton);
        QCOMPARE(f.services.boxes.size(), 1);
        QCOMPARE(f.services.boxes[0].text,
                 QStringLiteral("Varning du håller på att ta bort en rad !"));
        QCOMPARE(f.services.boxes[0].title, QStringLiteral("AdressLista"));
        QCOMPARE(f.services.boxes[0].buttons, MsgButtons::OkCancel);
        QCOMPARE(f.services.boxes[0].icon, MsgIcon::Stop);
        QCOMPARE(f.services.beeps, beeps);
        QCOMPARE(ListTexts(*w.AdressLista), listed);
        QCOMPARE(w.AdressLista->ListIndex(), selectedAfter);
        QCOMPARE(w.EfterNamn->Text(), shownAfter);
        QVERIFY(InBrowseMode(w));
        QCOMPARE(ReadBytes(f.CommentPath()), comments);

        QByteArray expected = data;
        if (confirmed && selected >= 0) {
            // The boxes' record, marked deleted; the slot keeps pointing at
            // its own comment, and the comments file is not touched.
            const FixtureRecord& gone = all[selected];
            // The old slot tells where its comment lies. For index 3 that is position 2, after the
            // single byte "b", and length 15.
            const AdressPost before = DecodeSlot(data.constData() + selected * 200);
            AdressPost post = MakePost(gone.efterNamn, gone.förNamn);
            post.Deleted = DeletedMark;
            post.CommentPos = before.CommentPos;
            post.CommentLen = before.CommentLen;
            QCOMPARE(post.CommentLen, qint32(gone.comment.size()));
            expected.replace(selected * 200, 200, SlotOf(post));
        }
        QCOMPARE(ReadBytes(f.DataPath()), expected);
        // The caption changes when a confirmed delete leaves entries behind. After Cancel, after
        // the last entry is gone or with nothing selected, the old caption must stand.
        const bool refreshed = confirmed && !listed.isEmpty();
        QCOMPARE(w.windowTitle(),
                 refreshed ? QStringLiteral("Adress Register    %1  Poster").arg(listed.size())
                           : caption);

        // Loading the register again shows that the mark on disk is what hides the record, not
        // just its removal from the list.
        f.window.reset();
        QCOMPARE(ListTexts(*f.Start().AdressLista), listed);
    }

    void accessKeysPressTheirButtons_data() {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("button");
        QTest::newRow("Alt+N") << false << int(Qt::Key_N) << "&Ny Post";
        QTest::newRow("Alt+E") << false << int(Qt::Key_E) << "&Editera";
        QTest::newRow("Alt+T") << false << int(Qt::Key_T) << "&Ta Bort";
        QTest::newRow("Alt+O") << true << int(Qt::Key_O) << "&Ok";
        QTest::newRow("Alt+Å") << true << int(Qt::Key_Aring) << "&Ångra";
    }

    void accessKeysPressTheirButtons() {
        QFETCH(bool, editing);
        QFETCH(int, key);
        QFETCH(QString, button);
        WindowFixture f;
        f.WriteDefaultRegister({{"Berg", "Anna"}});
        frmAdr& w = f.Start();
        // OK and Ångra are hidden until an edit has begun, so their keys need edit mode.
        if (editing)
            Click(w.EditButton);
        QPushButton* pressed = nullptr;
        // The buttons are found by their full text, ampersand included, which ties the test to the
        // letter that each one marks as its access key.
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if (b->text() == button)
                pressed = b;
        QVERIFY(pressed);
        // The spy must be connected before the key is sent, or the click would be missed.
        QSignalSpy clicks(pressed, &QPushButton::clicked);
        // The focus is put in a text box, where a user would be typing, to show that Alt and the
        // letter still reach the button from there.
        w.EfterNamn->setFocus();
        QTest::keyClick(w.EfterNamn, Qt::Key(key), Qt::AltModifier);
        // Waits with events running, as the click need not have arrived when keyClick returns.
        QTRY_COMPARE(clicks.count(), 1);
    }

    // OK keeps slot numbers in 16 bits: a record for a higher slot is refused
    // before anything changes, and the edit goes on.
    void slotAbove32767IsRefused_data() {
        QTest::addColumn<int>("slotCount");
        QTest::addColumn<int>("liveSlot");
        QTest::addColumn<bool>("adding");
        QTest::addColumn<bool>("refused");
        // An added record goes into the slot after the last: 32766 slots lead to 32767, the
        // largest signed 16-bit number, and 32767 slots lead to 32768, which does not fit. The
        // edit rows put the live record on either side of the same border.
        QTest::newRow("add into slot 32767") << 32766 << 1 << true << false;
        QTest::newRow("add into slot 32768") << 32767 << 1 << true << true;
        QTest::newRow("edit of slot 32767") << 32767 << 32767 << false << false;
        QTest::newRow("edit of slot 32768") << 32768 << 32768 << false << true;
    }

    void slotAbove32767IsRefused() {
        QFETCH(int, slotCount);
        QFETCH(int, liveSlot);
        QFETCH(bool, adding);
        QFETCH(bool, refused);
        WindowFixture f;
        // With all other slots deleted the list has one entry, which is selected at start, so Edit
        // goes straight to liveSlot.
        const QByteArray data = DataWithOneLive(slotCount, liveSlot);
        WriteBytes(f.DataPath(), data);
        WriteBytes(f.CommentPath(), {});
        frmAdr& w = f.Start();
        Click(adding ? w.AddButton : w.EditButton);
        const AdressPost typed = MakePost("Ny", "Person");
        Fill(w, typed, QStringLiteral("kommentar"));
        Click(w.OkButton);

        const QByteArray after = ReadBytes(f.DataPath());
        if (refused) {
            QCOMPARE(f.services.boxes.size(), 1);
            QVERIFY(f.services.boxes[0].text.contains(QStringLiteral("32767")));
            QCOMPARE(f.services.boxes[0].icon, MsgIcon::Stop);
            // A refusal is not a failure of the files: the program must go on running, unlike
            // after a failed write.
            QVERIFY(!f.services.endStatus);
            QVERIFY(after == data);
            // The comment is appended apart from the slot, so an empty comments file shows that
            // the refusal came before either write.
            QCOMPARE(QFileInfo(f.CommentPath()).size(), 0);
            QVERIFY(InEditMode(w));
            // The typed texts must survive, so that the user does not lose them with the refusal.
            QCOMPARE(BoxTexts(w), TextsOf(typed, QStringLiteral("kommentar")));
            QCOMPARE(ListTexts(*w.AdressLista), QStringList{"Berg, Anna"});
            QCOMPARE(w.SlotCount, slotCount);
        } else {
            QVERIFY(f.services.boxes.isEmpty());
            const int slot = adding ? slotCount + 1 : liveSlot;
            // Adding to 32766 slots makes the file one slot longer, 32767 * 200 bytes; editing
            // slot 32767 leaves its size alone.
            QCOMPARE(after.size(), qsizetype(qMax(slotCount, slot)) * 200);
            QCOMPARE(DecodeSlot(after.constData() + (slot - 1) * 200).EfterNamn,
                     QStringLiteral("Ny"));
            QVERIFY(InBrowseMode(w));
        }
    }

    // A write that fails is reported with the path and the system's reason
    // and ends the program; no slot is left pointing at comment bytes that
    // are not there. (A full comments file is refused instead: test_faults.)
    void failedWriteIsReportedAndEnds_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QByteArray>("commentsAfter");
        // In all three rows the comments file must end as it began, with 300 bytes. In the second
        // row the new comment does get written before the slot fails, so it has to be taken away
        // again.
        QTest::newRow("OK, comment cannot be appended") << "ok"
                                                        << "comments" << QByteArray(300, 'c');
        QTest::newRow("OK, slot cannot be written") << "ok"
                                                    << "data" << QByteArray(300, 'c');
        QTest::newRow("Delete, slot cannot be written") << "delete"
                                                        << "data" << QByteArray(300, 'c');
    }

    void failedWriteIsReportedAndEnds() {
        QFETCH(QString, command);
        QFETCH(QString, failing);
        QFETCH(QByteArray, commentsAfter);
        if (!FileSizeLimit::Available)
            QSKIP("needs a file size limit");
        WindowFixture f;
        // 200 bytes of data, 300 of comments: a limit of 300 bytes stops the
        // comment from growing; larger limits let it grow but stop the slot.
        f.WriteDefaultRegister({{"Berg", "Anna", QString(300, u'c')}});
        const QByteArray data = ReadBytes(f.DataPath());
        frmAdr& w = f.Start();
        // Kept optional so that the limit covers little more than the click: it starts after the
        // window has loaded and the boxes are filled, and ends before the results are read.
        std::optional<FileSizeLimit> limit;
        QString path = f.DataPath();
        if (command == "ok") {
            Click(w.AddButton);
            w.EfterNamn->SetText(QStringLiteral("Ny"));
            w.CommentsBox->setPlainText(QStringLiteral("ny"));
        }
        // The limits follow from the sizes. With 302 the 2 bytes of "ny" fit after the 300, but
        // slot 2 needs bytes 200 to 399 and gets 102 of its 200. With 100 the delete can rewrite
        // half of slot 1.
        if (failing == "comments") {
            limit.emplace(300);
            path = f.CommentPath();
        } else {
            // OK: the comment fits and half of the new slot, which must not
            // stay. Delete: the slot's first bytes are rewritten as they were.
            limit.emplace(command == "ok" ? 302 : 100);
        }
        Click(command == "ok" ? w.OkButton : w.DeleteButton);
        limit.reset();

        // Delete asks before it writes, so its failure report is the second box; OK has the report
        // alone.
        const int confirmations = command == "delete" ? 1 : 0;
        QCOMPARE(f.services.boxes.size(), confirmations + 1);
        const QString report = f.services.boxes.last().text;
        // The path, then the system's reason in the user's language (its
        // kind, "File too large", is checked where the register makes it).
        QVERIFY2(report.startsWith(path + QStringLiteral("\n\n")) &&
                     report.size() > path.size() + 2,
                 qPrintable(report));
        QCOMPARE(f.services.boxes.last().icon, MsgIcon::Stop);
        QCOMPARE(f.services.endStatus, std::optional<int>(1));
        // Nothing of a half-written slot may remain: a new one is cut off again, and the slot
        // being deleted still reads as live.
        QCOMPARE(ReadBytes(f.DataPath()), data);
        QCOMPARE(ReadBytes(f.CommentPath()), commentsAfter);
        // The list must match the files, so neither the failed record is added nor the entry
        // removed.
        QCOMPARE(ListTexts(*w.AdressLista), QStringList{"Berg, Anna"});
    }
};

QTEST_MAIN(TestCommands)
#include "test_commands.moc"
