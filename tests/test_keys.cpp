// Typing in the window: type-to-edit while browsing, Esc, the town and
// postal-code filters, access keys shown and hidden, characters outside the
// code page, and the focus colours of the record boxes.
#include "tests/WindowFixture.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QPushButton>

namespace {

// The mode is read off the buttons alone: Ok and Cancel shown with Add hidden. isVisible also
// needs the window itself to be shown, so the answer can only be true once the window is up.
bool InEditMode(const frmAdr& w) {
    return w.OkButton->isVisible() && w.CancelButton->isVisible() && !w.AddButton->isVisible();
}

// The key a keyboard would report with the text (its upper-case letter).
Qt::Key KeyFor(const QString& text) {
    if (text == QStringLiteral("\r"))
        return Qt::Key_Return;
    if (text == QStringLiteral("\b"))
        return Qt::Key_Backspace;
    if (text == QStringLiteral("\x1b"))
        return Qt::Key_Escape;
    // Text of no or several characters has no single key. The control characters are matched above
    // because their codes are not Qt's key codes.
    if (text.size() != 1)
        return Qt::Key_unknown;
    // For Latin-1 letters Qt's key codes equal the character code of the capital: "x" gives 0x58,
    // Key_X, and "å" gives 0xC5, Key_Aring. Digits and signs have no upper case and pass through
    // as they are.
    return Qt::Key(text[0].toUpper().unicode());
}

// One key press and release with the given text, sent where the keyboard
// would send it: to the widget that has the focus.
void Type(const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The target is looked up once, so the release goes to the same widget even if the press moved
    // the focus, as starting Edit may do.
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target);
    // The text is passed beside the key because the boxes take what they insert from the event's
    // text, and a character such as "ł" has no plain char to stand for it.
    QTest::sendKeyEvent(QTest::Press, target, KeyFor(text), text, modifiers);
    QTest::sendKeyEvent(QTest::Release, target, KeyFor(text), text, modifiers);
}

// Any other widget, such as the list or a button, gives an empty string. A comparison before and
// after then holds by itself, and the test must check such a control by other means.
QString TextOf(QWidget* control) {
    if (auto* box = qobject_cast<TextBox*>(control))
        return box->Text();
    if (auto* comments = qobject_cast<CommentBox*>(control))
        return comments->Text();
    return {};
}

} // namespace

// Each _data function fills the table for the test of the same name, which runs once per row. The
// tests of the window build their own WindowFixture, so the register, the beep count and the boxes
// shown do not carry over from one row to the next.
class TestKeys : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test, so the locale is in place when the first window is built.
    // Swedish sorts Ä after Z, and accessKeyActsAtOnce expects "Ärlig, Anna" below "Zorro, Zed".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden)); }

    // Browsing, the first typed character is swallowed and starts Edit; what
    // follows is typed as usual.
    void firstTypedCharacterStartsEdit_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::newRow("letter in EfterNamn") << "EfterNamn"
                                             << "x";
        QTest::newRow("ä in CommentsBox") << "CommentsBox"
                                          << "ä";
        // Backspace counts as a typed character too: it must start Edit without deleting anything.
        QTest::newRow("Backspace in Adress") << "Adress"
                                             << "\b";
        QTest::newRow("digit in PostNr") << "PostNr"
                                         << "7";
        QTest::newRow("Enter on the list") << "AdressLista"
                                           << "\r";
        QTest::newRow("letter on the list") << "AdressLista"
                                            << "z";
        // While browsing, Ångra is hidden, so Esc has nothing to cancel and starts Edit like other
        // keys. escapeCancelsAnEdit covers the opposite case.
        QTest::newRow("Esc on the list") << "AdressLista"
                                         << "\x1b";
        QTest::newRow("space on a button") << "EditButton"
                                           << " ";
    }

    void firstTypedCharacterStartsEdit() {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        WindowFixture f;
        f.WriteDefaultRegister({{"Berg", "Anna", "text"}, {"Zorro", "Zed"}});
        frmAdr& w = f.Start();
        QWidget* target = ControlNamed(w, control);
        target->setFocus();
        const QString before = TextOf(target);

        Type(typed);
        QVERIFY(InEditMode(w));
        // The flag is checked beside the buttons, since the two must change together.
        QCOMPARE(w.EDITMODE, frmAdr::True);
        // The first character must leave no trace: "x" in EfterNamn still shows "Berg", not
        // "xBerg".
        QCOMPARE(TextOf(target), before);
        // A letter on the list would otherwise move the selection to Zorro.
        QCOMPARE(w.AdressLista->ListIndex(), 0);
        QCOMPARE(w.EfterNamn->Text(), QStringLiteral("Berg"));
        QCOMPARE(f.services.beeps, 0);

        w.EfterNamn->setFocus();
        // Text set by the program leaves the cursor at its start, so without this step the "s"
        // would give "sBerg".
        w.EfterNamn->end(false);
        // Now that Edit is on, the same kind of key press must reach the box. This shows that only
        // the first character is swallowed.
        Type(QStringLiteral("s"));
        QCOMPARE(w.EfterNamn->Text(), QStringLiteral("Bergs"));
    }

    // A dead key or compose sequence arrives as an input-method commit.
    void composedCharacterStartsEditToo() {
        WindowFixture f;
        f.WriteDefaultRegister({{"Berg", "Anna"}});
        frmAdr& w = f.Start();
        w.Ort->setFocus();
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("é"));
        // The event goes straight to the box with no key press around it, so a check on key events
        // alone would miss it.
        QApplication::sendEvent(w.Ort, &commit);
        QVERIFY(InEditMode(w));
        QCOMPARE(w.Ort->Text(), QStringLiteral("STOCKHOLM"));
        w.Ort->end(false); // the shown text starts with the cursor at its start
        QInputMethodEvent again;
        again.setCommitString(QStringLiteral("é"));
        QApplication::sendEvent(w.Ort, &again);
        // The second commit is inserted and also made a capital, so the town filter must cover
        // input-method text as well as keys.
        QCOMPARE(w.Ort->Text(), QStringLiteral("STOCKHOLMÉ"));
    }

    void typingWithNothingSelectedOnlyBeeps() {
        WindowFixture f;
        // No register is written first, so the list is empty and there is no entry to edit.
        frmAdr& w = f.Start();
        w.EfterNamn->setFocus();
        Type(QStringLiteral("x"));
        // Exactly one beep: the key's release must not add a second.
        QCOMPARE(f.services.beeps, 1);
        QVERIFY(!InEditMode(w));
        QCOMPARE(w.EfterNamn->Text(), QString());
    }

    void searchBoxTakesCharactersInEitherMode() {
        WindowFixture f;
        f.WriteDefaultRegister({{"Berg", "Anna"}});
        frmAdr& w = f.Start();
        w.SearchText->setFocus();
        Type(QStringLiteral("b"));
        QVERIFY(!InEditMode(w));
        QCOMPARE(w.SearchText->Text(), QStringLiteral("b"));
        w.EditButton->click();
        // Edit may move the focus, so it is put back before the next character.
        w.SearchText->setFocus();
        Type(QStringLiteral("e"));
        QVERIFY(InEditMode(w));
        // Only the end is compared, which leaves open whether the earlier "b" is still in the box.
        QVERIFY(w.SearchText->Text().endsWith(u'e'));
    }

    // Esc presses Ångra while it is shown, wherever the focus is.
    void escapeCancelsAnEdit_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("EfterNamn") << "EfterNamn";
        QTest::newRow("CommentsBox") << "CommentsBox";
        QTest::newRow("AdressLista") << "AdressLista";
    }

    void escapeCancelsAnEdit() {
        QFETCH(QString, control);
        WindowFixture f;
        f.WriteDefaultRegister({{"Berg", "Anna", "text"}});
        // Read before the window starts, so the last comparison covers start, edit and cancel
        // together: none of them may change the file.
        const QByteArray data = ReadBytes(f.DataPath());
        frmAdr& w = f.Start();
        w.EditButton->click();
        // Both kinds of box are changed, so that cancelling has to restore the one-line boxes and
        // the comments alike.
        w.EfterNamn->SetText(QStringLiteral("Ändrat"));
        w.CommentsBox->SetText(QStringLiteral("ändrat"));
        ControlNamed(w, control)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!InEditMode(w));
        QCOMPARE(w.EfterNamn->Text(), QStringLiteral("Berg"));
        QCOMPARE(w.CommentsBox->Text(), QStringLiteral("text"));
        QCOMPARE(ReadBytes(f.DataPath()), data);
    }

    // Edit mode, in Ort: small letters of the code page become capitals.
    void townBoxUpperCases_data() {
        // The numbers in the row names are character codes in the code page. A capital lies 32
        // below its small letter: ä is 228 and Ä is 196. The rows take both ends of each range, a
        // to z and à to þ, and the exceptions in and around them.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a (97)") << "a"
                                << "A";
        QTest::newRow("z (122)") << "z"
                                 << "Z";
        QTest::newRow("à (224)") << "à"
                                 << "À";
        QTest::newRow("ä (228)") << "ä"
                                 << "Ä";
        QTest::newRow("é (233)") << "é"
                                 << "É";
        QTest::newRow("þ (254)") << "þ"
                                 << "Þ";
        // ÷ lies among the small letters but is not one: 247 less 32 is 215, the multiplication
        // sign.
        QTest::newRow("÷ (247) unchanged") << "÷"
                                           << "÷";
        // Just past the range: 255 less 32 would be 223, which is ß. The capital Ÿ lies elsewhere
        // in the code page and is not used.
        QTest::newRow("ÿ (255) unchanged") << "ÿ"
                                           << "ÿ";
        QTest::newRow("ß (223) unchanged") << "ß"
                                           << "ß";
        // š does have a capital in the code page, but it lies outside the two ranges and stays
        // small.
        QTest::newRow("š (154) unchanged") << "š"
                                           << "š";
        QTest::newRow("Å unchanged") << "Å"
                                     << "Å";
        QTest::newRow("digit unchanged") << "5"
                                         << "5";
        QTest::newRow("hyphen unchanged") << "-"
                                          << "-";
        QTest::newRow("outside the code page") << "ł"
                                               << "?";
    }

    void townBoxUpperCases() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        WindowFixture f;
        frmAdr& w = f.Start();
        // Add opens an empty record already in edit mode, so the first character is typed, not
        // swallowed, and the box holds nothing else.
        w.AddButton->click();
        w.Ort->setFocus();
        Type(typed);
        QCOMPARE(w.Ort->Text(), shown);
    }

    // Edit mode, in PostNr: digits, space, Backspace and Enter only.
    void postalCodeBoxFilters_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("shown");
        QTest::newRow("digits and a space")
            << QStringList{"1", "2", "3", " ", "4", "5"} << "123 45";
        QTest::newRow("letters, hyphen, ä refused")
            << QStringList{"1", "a", "-", "Z", "ä", "2"} << "12";
        // "12" loses its 2 and then gains a 3. A filter that let only digits and spaces through
        // would give "123".
        QTest::newRow("Backspace passes") << QStringList{"1", "2", "\b", "3"} << "13";
        // The keys go to whatever has the focus, so this also shows that Enter leaves it in
        // PostNr; otherwise the 2 would land elsewhere.
        QTest::newRow("Enter passes and types nothing") << QStringList{"1", "\r", "2"} << "12";
        // Six is just enough for a code written with its space, "123 45".
        QTest::newRow("limit of six characters")
            << QStringList{"1", "2", "3", "4", "5", "6", "7"} << "123456";
        // Other boxes turn "ł" into "?", but here it is dropped. "٣" is a digit in Unicode, so a
        // test for any Unicode digit would wrongly let it in.
        QTest::newRow("outside the code page refused") << QStringList{"1", "ł", "٣"} << "1";
    }

    void postalCodeBoxFilters() {
        QFETCH(QStringList, keys);
        QFETCH(QString, shown);
        WindowFixture f;
        frmAdr& w = f.Start();
        w.AddButton->click();
        w.PostNr->setFocus();
        for (const QString& key : keys)
            Type(key);
        QCOMPARE(w.PostNr->Text(), shown);
    }

    // A shown button's access key runs its command within the key press
    // itself, as a click does: nothing may wait for a timer or a later turn
    // of the event loop (Qt's own answer clicks 100 ms later).
    void accessKeyActsAtOnce_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("editingAfter");
        QTest::addColumn<QString>("surnameAfter");
        QTest::addColumn<bool>("writes");
        QTest::addColumn<QStringList>("listAfter");
        const QStringList both{QStringLiteral("Berg, Anna"), QStringLiteral("Zorro, Zed")};
        QTest::newRow("Alt+N adds") << int(Qt::Key_N) << false << true << "" << false << both;
        QTest::newRow("Alt+E edits") << int(Qt::Key_E) << false << true << "Berg" << false << both;
        // The new surname moves the entry from first to last in the list, and the boxes follow it
        // there.
        QTest::newRow("Alt+O saves the edit")
            << int(Qt::Key_O) << true << false << "Ärlig" << true
            << QStringList{QStringLiteral("Zorro, Zed"), QStringLiteral("Ärlig, Anna")};
        QTest::newRow("Alt+Å cancels the edit")
            << int(Qt::Key_Aring) << true << false << "Berg" << false << both;
        // The selected first entry goes, and the next one, Zorro, takes its place in the boxes.
        QTest::newRow("Alt+T deletes") << int(Qt::Key_T) << false << false << "Zorro" << true
                                       << QStringList{QStringLiteral("Zorro, Zed")};
    }

    void accessKeyActsAtOnce() {
        QFETCH(int, key);
        QFETCH(bool, editing);
        QFETCH(bool, editingAfter);
        QFETCH(QString, surnameAfter);
        QFETCH(bool, writes);
        QFETCH(QStringList, listAfter);
        WindowFixture f;
        f.WriteDefaultRegister({{"Berg", "Anna", "text"}, {"Zorro", "Zed"}});
        frmAdr& w = f.Start();
        if (editing) {
            w.EditButton->click();
            w.EfterNamn->setFocus();
            w.EfterNamn->SetText(QStringLiteral("Ärlig"));
        }
        // Read after the edit has begun, so a difference later can only come from the access key.
        const QByteArray before = ReadBytes(f.DataPath());

        // Nothing below waits or runs the event loop, so a command put off until later would fail
        // these checks.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);
        QCOMPARE(InEditMode(w), editingAfter);
        QCOMPARE(w.EfterNamn->Text(), surnameAfter);
        QCOMPARE(ReadBytes(f.DataPath()) != before, writes);
        QCOMPARE(ListTexts(*w.AdressLista), listAfter);
        // Qt's animated click holds the button down until its timer ends; a button still down here
        // would mean the command took that path.
        for (QPushButton* button :
             {w.AddButton, w.OkButton, w.EditButton, w.CancelButton, w.DeleteButton})
            QVERIFY2(!button->isDown(), qPrintable(button->objectName()));
        QCOMPARE(f.services.beeps, 0);
        // Delete asks first; nothing else shows a box.
        QCOMPARE(f.services.boxes.size(), key == Qt::Key_T ? 1 : 0);
    }

    // Alt with a letter is an access key: with its button hidden it neither
    // types the letter nor starts Edit.
    void accessKeyOfHiddenButtonDoesNothing_data() {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("letter");
        QTest::newRow("browsing, Alt+O") << false << "o";
        QTest::newRow("browsing, Alt+Å") << false << "å";
        QTest::newRow("editing, Alt+N") << true << "n";
        QTest::newRow("editing, Alt+E") << true << "e";
        QTest::newRow("editing, Alt+T") << true << "t";
    }

    void accessKeyOfHiddenButtonDoesNothing() {
        QFETCH(bool, editing);
        QFETCH(QString, letter);
        WindowFixture f;
        f.WriteDefaultRegister({{"Berg", "Anna"}});
        frmAdr& w = f.Start();
        if (editing)
            w.EditButton->click();
        w.EfterNamn->setFocus();
        // The event carries the letter as its text along with Alt, so code that looked at the text
        // alone would type it or start Edit.
        Type(letter, Qt::AltModifier);
        QCOMPARE(InEditMode(w), editing);
        QCOMPARE(w.EfterNamn->Text(), QStringLiteral("Berg"));
        // Still one entry: Alt+N has added none and Alt+T has deleted none.
        QCOMPARE(w.AdressLista->ListCount(), 1);
        QCOMPARE(f.services.beeps, 0);
        QVERIFY(f.services.boxes.isEmpty());
    }

    // What a box shows is what will be stored: typed or pasted characters
    // that the code page cannot hold enter as "?".
    void charactersOutsideTheCodePageBecomeQuestionMarks() {
        WindowFixture f;
        frmAdr& w = f.Start();
        w.AddButton->click();
        w.EfterNamn->setFocus();
        Type(QStringLiteral("ł"));
        Type(QStringLiteral("é"));
        QCOMPARE(w.EfterNamn->Text(), QStringLiteral("?é"));
        QApplication::clipboard()->setText(QStringLiteral("Łódź €"));
        w.Adress->setFocus();
        w.Adress->paste();
        // Ł and ź are outside the code page and ó and € are in it, so each is replaced or kept on
        // its own and the length stays the same.
        QCOMPARE(w.Adress->Text(), QStringLiteral("?ód? €"));
        w.CommentsBox->setFocus();
        // The same clipboard again, because the comments box is a class of its own and has to
        // convert pasted text too.
        w.CommentsBox->paste();
        QCOMPARE(w.CommentsBox->Text(), QStringLiteral("?ód? €"));
    }

    void recordBoxesTakeTheFocusColour() {
        WindowFixture f;
        frmAdr& w = f.Start();
        w.AddButton->click();
        // In tab order, which the loop relies on: each Tab must lead to the next box in this list.
        const QList<TextBox*> boxes = {w.EfterNamn, w.FörNamn, w.Adress, w.PostNr,
                                       w.Ort,       w.Tel,     w.Email};
        QCOMPARE(QApplication::focusWidget(), w.EfterNamn);
        for (int i = 0; i < boxes.size(); ++i) {
            // All seven boxes are compared at each step, so a box that keeps the focus colour
            // after losing the focus is caught as well.
            for (int j = 0; j < boxes.size(); ++j)
                QCOMPARE(boxes[j]->BackColor(),
                         i == j ? frmAdr::FocusBackColor : frmAdr::BoxBackColor);
            QTest::keyClick(boxes[i], Qt::Key_Tab);
        }
        // From Email the focus goes to the comments, which keep their colour.
        QCOMPARE(QApplication::focusWidget(), w.CommentsBox);
        QCOMPARE(w.Email->BackColor(), frmAdr::BoxBackColor);
        QCOMPARE(w.CommentsBox->BackColor(), frmAdr::BoxBackColor);
        QCOMPARE(w.AdressLista->palette().color(QPalette::Base), frmAdr::BoxBackColor);
    }

    // Text the program sets starts the box afresh: from its start, with
    // nothing to undo, also when it is the text the box already holds.
    void programTextStartsAfresh_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("set");
        QTest::newRow("another text") << "Berg"
                                      << "Lind";
        QTest::newRow("the same text") << "Berg"
                                       << "Berg";
        // The box holds "Berg" again, but with the x and its erasure left in the undo history.
        QTest::newRow("the same text, typed and erased") << "Bergx\b"
                                                         << "Berg";
    }
    void programTextStartsAfresh() {
        QFETCH(QString, typed);
        QFETCH(QString, set);
        TextBox box(nullptr);
        box.show();
        box.activateWindow();
        // Without a parent the box is a window of its own, and it must be active before the keys
        // are sent.
        QVERIFY(QTest::qWaitForWindowActive(&box));
        for (const QChar c : typed) {
            if (c == u'\b')
                QTest::keyClick(&box, Qt::Key_Backspace);
            else
                QTest::keyClick(&box, c.toLatin1());
        }
        // The cursor at the start, where the program leaves it too.
        QTest::keyClick(&box, Qt::Key_Home);
        box.SetText(set);
        QCOMPARE(box.cursorPosition(), 0);
        // If SetText skipped a text equal to the present one, the cursor would still be at 0, but
        // this undo would take back some of the typing. It must find nothing to undo.
        QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box.Text(), set);
    }
};

QTEST_MAIN(TestKeys)
#include "test_keys.moc"
