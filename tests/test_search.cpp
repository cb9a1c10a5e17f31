// The name search: which entry each search text selects, the beep when none
// matches, and the search box emptying itself when it loses the focus.
#include "WindowFixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QRandomGenerator>

namespace {

// The list as the register would give it, without a register behind it:
// selecting an entry then shows empty boxes, which these tests do not read.
void FillList(frmAdr& w, const QStringList& entries) {
    w.AdressLista->Clear();
    for (const QString& e : entries)
        w.AdressLista->AddItem(e);
}

// BSearch for text, without running the change handler.
int SearchFor(frmAdr& w, const QString& text) {
    const QSignalBlocker quiet(w.SearchText);
    w.SearchText->SetText(text);
    return w.BSearch();
}

const QStringList FourPeople = {"Berg, Anna", "Ek, Bo", "Eriksson, Per", "Lind, Eva"};

} // namespace

class TestSearch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden)); }

    void bsearchSelectsTheFirstMatchingProbe_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("found");

        // The first probe of 0..3 is 1.5 rounded to 2: Eriksson, not Ek.
        QTest::newRow("e meets Eriksson first") << FourPeople << "e" << 2;
        QTest::newRow("ek") << FourPeople << "ek" << 1;
        QTest::newRow("whole entry") << FourPeople << "lind, eva" << 3;
        QTest::newRow("berg") << FourPeople << "Berg" << 0;
        // 0..5 probes 2 (2.5 to the even 2), then 3..5 probes 4 (not 5).
        QTest::newRow("halves round to even")
            << QStringList{"A", "B", "C", "D", "Ea", "Eb"} << "e" << 4;

        QTest::newRow("empty text, 4 entries") << FourPeople << "" << 2;
        QTest::newRow("empty text, 5 entries") << (FourPeople + QStringList{"Ö, Ö"}) << "" << 2;
        QTest::newRow("empty text, 2 entries") << QStringList{"A, a", "B, b"} << "" << 0;
        QTest::newRow("empty text, 1 entry") << QStringList{"A, a"} << "" << 0;
        QTest::newRow("only spaces are the empty text") << FourPeople << "   " << 2;

        const QStringList andersson = {"Andersson, Kalle", "Berg, Anna", "Ek, Bo"};
        QTest::newRow("lower case") << andersson << "and" << 0;
        QTest::newRow("upper case") << andersson << "AND" << 0;
        QTest::newRow("leading space") << andersson << " and" << 0;
        QTest::newRow("trailing spaces") << andersson << "and  " << 0;

        QTest::newRow("no entry begins so") << FourPeople << "x" << -1;
        QTest::newRow("longer than every entry") << FourPeople << "Berg, Annabella" << -1;
        QTest::newRow("empty list") << QStringList{} << "" << -1;
        QTest::newRow("empty list, text") << QStringList{} << "a" << -1;

        // Å, Ä and Ö are letters of their own after Z, as the list orders them.
        const QStringList swedish = {"Zorro, Zed", "Åsa, Åke", "ärlig, Ärla", "Östen, Olle"};
        QTest::newRow("ä") << swedish << "Ä" << 2;
        QTest::newRow("å is not a") << swedish << "a" << -1;
        QTest::newRow("ö") << swedish << "ö" << 3;

        // Cutting the entry to the text's length would give "Straß", which
        // sorts after "Stras" (ß is ss), and the search would turn away from
        // both entries that begin with "Stras".
        QTest::newRow("ß is ss") << QStringList{"Straße, Anna", "Strasser, Bo"} << "Stras" << 0;
    }

    void bsearchSelectsTheFirstMatchingProbe() {
        QFETCH(QStringList, entries);
        QFETCH(QString, text);
        QFETCH(int, found);
        WindowFixture f;
        frmAdr& w = f.Start();
        FillList(w, entries);
        QCOMPARE(SearchFor(w, text), found);
    }

    // Whatever the names hold, a text that an entry begins with (case aside)
    // is found: the search never turns away from a matching entry.
    void findsEveryBeginningOfTrickyNames() {
        WindowFixture f;
        frmAdr& w = f.Start();
        // Letters whose collation differs from their spelling: accents,
        // expansions (ß, œ, æ, þ), letters of their own (å, ä, ö), punctuation.
        const QString alphabet = QStringLiteral("abeosStTdDéèœŒšŠßþÞæøüåäöÅÄÖðÿŸ, -'");
        QRandomGenerator random(20240611);
        auto word = [&] {
            QString s;
            const int n = 1 + int(random.bounded(6));
            for (int i = 0; i < n; ++i)
                s += alphabet[int(random.bounded(alphabet.size()))];
            return s;
        };
        for (int round = 0; round < 20; ++round) {
            QStringList entries;
            for (int i = 0; i < 80; ++i)
                entries << word() + QStringLiteral(", ") + word();
            FillList(w, entries);
            for (int i = 0; i < 100; ++i) {
                const QString entry = w.AdressLista->List(int(random.bounded(80)));
                const QString text = entry.left(1 + int(random.bounded(entry.size())));
                if (text.startsWith(u' ') || text.endsWith(u' '))
                    continue; // the search trims what is typed
                QVERIFY2(SearchFor(w, text) >= 0, qPrintable(text + QStringLiteral(" in ") +
                                                             entries.join(QStringLiteral(" / "))));
            }
        }
    }

    void typingSelectsAndShowsOrBeeps() {
        WindowFixture f;
        f.WriteDefaultRegister({{"Lind", "Eva"},
                                {"Eriksson", "Per", "ringer på fredag"},
                                {"Berg", "Anna"},
                                {"Ek", "Bo"}});
        frmAdr& w = f.Start();
        QCOMPARE(w.AdressLista->ListIndex(), 0);
        w.SearchText->setFocus();

        QTest::keyClicks(w.SearchText, "e");
        QCOMPARE(w.AdressLista->ListIndex(), 2);
        QCOMPARE(w.EfterNamn->Text(), QStringLiteral("Eriksson"));
        QCOMPARE(w.CommentsBox->Text(), QStringLiteral("ringer på fredag"));
        QCOMPARE(f.services.beeps, 0);

        // No entry begins with "ex": a beep at each change, the selection stays.
        QTest::keyClicks(w.SearchText, "xx");
        QCOMPARE(f.services.beeps, 2);
        QCOMPARE(w.AdressLista->ListIndex(), 2);
        QCOMPARE(w.EfterNamn->Text(), QStringLiteral("Eriksson"));

        // Back to "e" and on to "ek": Ek, Bo.
        QTest::keyClick(w.SearchText, Qt::Key_Backspace);
        QTest::keyClick(w.SearchText, Qt::Key_Backspace);
        QTest::keyClicks(w.SearchText, "k");
        QCOMPARE(w.AdressLista->ListIndex(), 1);
        QCOMPARE(w.EfterNamn->Text(), QStringLiteral("Ek"));
        QCOMPARE(f.services.beeps, 3); // the "ex" of the first Backspace
    }

    void emptyListBeepsAtEveryChange() {
        WindowFixture f;
        frmAdr& w = f.Start();
        w.SearchText->setFocus();
        QTest::keyClicks(w.SearchText, "ab");
        QTest::keyClick(w.SearchText, Qt::Key_Backspace);
        QCOMPARE(f.services.beeps, 3);
        QCOMPARE(w.AdressLista->ListIndex(), -1);
    }

    void leavingTheBoxEmptiesItAndSelectsTheMiddle() {
        WindowFixture f;
        f.WriteDefaultRegister(
            {{"Lind", "Eva"}, {"Eriksson", "Per"}, {"Berg", "Anna"}, {"Ek", "Bo"}});
        frmAdr& w = f.Start();
        w.SearchText->setFocus();
        QCOMPARE(w.SearchText->BackColor(), frmAdr::FocusBackColor);
        QTest::keyClicks(w.SearchText, "berg");
        QCOMPARE(w.AdressLista->ListIndex(), 0);

        w.AdressLista->setFocus();
        QCOMPARE(w.SearchText->Text(), QString());
        QCOMPARE(w.SearchText->BackColor(), frmAdr::BoxBackColor);
        QCOMPARE(w.AdressLista->ListIndex(), 2);
        QCOMPARE(w.EfterNamn->Text(), QStringLiteral("Eriksson"));

        // Leaving it empty is no change: the selection stays, nothing beeps.
        w.AdressLista->SetListIndex(3);
        w.SearchText->setFocus();
        w.AdressLista->setFocus();
        QCOMPARE(w.AdressLista->ListIndex(), 3);
        QCOMPARE(f.services.beeps, 0);
    }

    // Opening a menu is not leaving the search box: what was typed and the
    // entry it selected stay while the menu is open and after Esc closes it.
    void openingAMenuKeepsTheSearch_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("clicking Arkiv") << "menu bar";
        QTest::newRow("Alt, then Down") << "keyboard";
        QTest::newRow("the menu as a popup") << "popup";
        QTest::newRow("the box's own context menu") << "context menu";
    }

    void openingAMenuKeepsTheSearch() {
        QFETCH(QString, how);
        WindowFixture f;
        f.WriteDefaultRegister(
            {{"Lind", "Eva"}, {"Eriksson", "Per"}, {"Berg", "Anna"}, {"Ek", "Bo"}});
        frmAdr& w = f.Start();
        w.SearchText->setFocus();
        QTest::keyClicks(w.SearchText, "berg");
        QCOMPARE(w.AdressLista->ListIndex(), 0);

        if (how == "menu bar") {
            QMenuBar* bar = w.menuBar();
            const QRect title = bar->actionGeometry(w.FileMenu->menuAction());
            QTest::mouseClick(bar, Qt::LeftButton, {}, title.center());
        } else if (how == "keyboard") {
            QTest::keyClick(w.SearchText, Qt::Key_Alt);
            QCOMPARE(QApplication::focusWidget(), w.menuBar());
            QCOMPARE(w.SearchText->Text(), QStringLiteral("berg"));
            QTest::keyClick(w.menuBar(), Qt::Key_Down);
        } else if (how == "popup") {
            w.FileMenu->popup(w.SearchText->mapToGlobal(QPoint(0, 0)));
        } else {
            const QPoint at(5, 5);
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, w.SearchText->mapToGlobal(at));
            QApplication::sendEvent(w.SearchText, &event);
        }
        QWidget* menu = nullptr;
        QTRY_VERIFY((menu = QApplication::activePopupWidget()) != nullptr);
        QCOMPARE(w.SearchText->Text(), QStringLiteral("berg"));
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(w.SearchText->Text(), QStringLiteral("berg"));
        QCOMPARE(w.SearchText->BackColor(), frmAdr::FocusBackColor);
        QCOMPARE(w.AdressLista->ListIndex(), 0);
        QCOMPARE(w.EfterNamn->Text(), QStringLiteral("Berg"));
        QCOMPARE(f.services.beeps, 0);
    }

    // The menu bar holds the focus in keyboard mode (Alt alone, or after Esc
    // closed one of its menus), and another window may hold it for a while;
    // going from there to another control is leaving the box, as going there
    // directly is.
    void leavingByWayOfTheMenuBarOrAnotherWindow_data() {
        QTest::addColumn<QString>("away");
        QTest::newRow("Alt, then a click on the list") << "menu bar";
        QTest::newRow("another window, meanwhile the focus moves") << "window";
    }

    void leavingByWayOfTheMenuBarOrAnotherWindow() {
        QFETCH(QString, away);
        WindowFixture f;
        f.WriteDefaultRegister(
            {{"Lind", "Eva"}, {"Eriksson", "Per"}, {"Berg", "Anna"}, {"Ek", "Bo"}});
        frmAdr& w = f.Start();
        w.SearchText->setFocus();
        QTest::keyClicks(w.SearchText, "berg");
        ListBox& list = *w.AdressLista;
        if (away == "menu bar") {
            QTest::keyClick(w.SearchText, Qt::Key_Alt);
            QCOMPARE(QApplication::focusWidget(), w.menuBar());
            QCOMPARE(w.SearchText->Text(), QStringLiteral("berg"));
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                              list.visualRect(list.model()->index(3, 0)).center());
        } else {
            QWidget other;
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            QCOMPARE(w.SearchText->Text(), QStringLiteral("berg"));
            list.setFocus(); // as a command does that a dialog's answer started
            list.SetListIndex(3);
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
        }
        QCOMPARE(QApplication::focusWidget(), w.AdressLista);
        QCOMPARE(w.SearchText->Text(), QString());
        QCOMPARE(w.SearchText->BackColor(), frmAdr::BoxBackColor);
        QCOMPARE(f.services.beeps, 0);
    }

    // In edit mode the search selects too, and the selected record replaces
    // what the boxes held. Further characters that keep matching the selected
    // entry do not show it again, so what was typed meanwhile stays.
    void searchInEditMode() {
        WindowFixture f;
        f.WriteDefaultRegister(
            {{"Lind", "Eva"}, {"Eriksson", "Per"}, {"Berg", "Anna"}, {"Ek", "Bo"}});
        frmAdr& w = f.Start();
        w.AddButton_Click();
        QVERIFY(w.OkButton->isVisible());
        w.EfterNamn->SetText(QStringLiteral("Ny"));
        w.SearchText->setFocus();
        QTest::keyClicks(w.SearchText, "li");
        QCOMPARE(w.AdressLista->ListIndex(), 3);
        QCOMPARE(w.EfterNamn->Text(), QStringLiteral("Lind"));
        QVERIFY(w.OkButton->isVisible());

        w.FörNamn->SetText(QStringLiteral("Ändrad"));
        QTest::keyClicks(w.SearchText, "n");
        QCOMPARE(w.AdressLista->ListIndex(), 3);
        QCOMPARE(w.FörNamn->Text(), QStringLiteral("Ändrad"));
    }
};

QTEST_MAIN(TestSearch)
#include "test_search.moc"
