// The name search: which entry each search text selects, the beep when none
// matches, and the search box emptying itself when it loses the focus.
#include "tests/LinuxOnly.h"
#include "tests/WindowFixture.h"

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

        // Cutting the entries to the text's length would give "Straß", which
        // sorts after "Stras", and the search would turn away from
        // "Strasser", which does begin so; "Straße" itself begins with "Straß".
        QTest::newRow("ß is not s") << QStringList{"Straße, Anna", "Strasser, Bo"} << "Stras" << 1;
        QTest::newRow("ß") << QStringList{"Straße, Anna", "Strasser, Bo"} << "straß" << 0;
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

    // Case does not count, accents do: "e" and "É" are not the same letter in
    // another case. Entries with other accents sort among those that begin
    // with the text, on either side of them.
    void accentsCount_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("found");
        const QLocale sv(QLocale::Swedish, QLocale::Sweden);
        const QLocale de(QLocale::German, QLocale::Germany);
        const QLocale fr(QLocale::French, QLocale::France);

        // The first probe is Éa: "Ea" lies before it.
        const QStringList ea = {"Alm", "Ea", "Éa", "Éb", "Zorn"};
        QTest::newRow("sv: e is not É") << sv << ea << "e" << 1;
        QTest::newRow("sv: É") << sv << ea << "é" << 2;
        QTest::newRow("sv: É in capitals") << sv << ea << "ÉB" << 3;
        // Both probes begin with É; the one entry that begins with E comes last.
        QTest::newRow("sv: past two accented probes")
            << sv << QStringList{"Éa", "Éb", "Ezra"} << "e" << 2;
        QTest::newRow("sv: only accented entries") << sv << QStringList{"Éa", "Éb"} << "e" << -1;
        QTest::newRow("sv: y is not ü") << sv << QStringList{"Ylva", "Ülf"} << "y" << 1;

        // Under another language the list still sorts the Swedish way, Ä and
        // Ö after Z, and the search follows it.
        const QStringList ärlig = {"Alm", "Ärlig", "Zorn"};
        QTest::newRow("de: å is not ä") << de << ärlig << "å" << -1;
        QTest::newRow("de: a is not ä") << de << ärlig << "a" << 0;
        QTest::newRow("de: ä") << de << ärlig << "Ä" << 2;
        QTest::newRow("de: é is not e") << de << QStringList{"ek", "Zorn"} << "é" << -1;
        // Ol, then Otto, neither of which begins with ö.
        QTest::newRow("de: ö past two probes")
            << de << QStringList{"Oberg", "Ohm", "Ol", "Öm", "Otto"} << "ö" << 4;

        // Èva, Eve, Ève: the first probe is Eve, Ève lies after it.
        const QStringList eve = {"Ève", "Eve", "Èva"};
        QTest::newRow("fr: è after the first probe") << fr << eve << "è" << 2;
        QTest::newRow("fr: e") << fr << eve << "e" << 1;
        QTest::newRow("fr: è before the first probe")
            << fr << QStringList{"Èva", "Eve", "Evy"} << "è" << 0;
        QTest::newRow("fr: c is not ç") << fr << QStringList{"Çava", "Cave"} << "ca" << 1;
        QTest::newRow("fr: œ is neither o nor oe")
            << fr << QStringList{"Œuvre", "Oeil"} << "œ" << 1;

        // A letter and its combining accent are one character.
        QTest::newRow("sv: e and a combining accent is no e")
            << sv << QStringList{"E\u0301va"} << "e" << -1;
        QTest::newRow("sv: é matches e and a combining accent")
            << sv << QStringList{"E\u0301va"} << "é" << 0;
    }

    void accentsCount() {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, entries);
        QFETCH(QString, text);
        QFETCH(int, found);
        SKIP_ON_WINDOWS_IF(text.contains(u'œ'), LinuxOnly::IcuCollation);
        const QLocale before;
        QLocale::setDefault(locale);
        WindowFixture f;
        frmAdr& w = f.Start();
        QLocale::setDefault(before);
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

    // A large random list of names in each language, many of which differ
    // only in accents, searched with beginnings of its entries whose letters
    // have been put in other cases and given other accents. Whatever BSearch
    // selects begins with the text, letter by letter with case aside; when it
    // finds nothing, no entry begins so. The list stays in its own order.
    void neitherFalseMatchesNorMisses_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("letters"); // each string a letter with its accented forms
        QTest::newRow("Swedish") << QLocale(QLocale::Swedish, QLocale::Sweden)
                                 << QStringList{"aåä", "eé", "oö", "uü", "y", "l",
                                                "n",   "r",  "s",  "t",  "k"};
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany)
                                << QStringList{"aä", "eé", "oö", "uü", "l",
                                               "n",  "r",  "sß", "t",  "k"};
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France)
                                << QStringList{"aàâæ", "eéèêë", "iîï", "oôœ", "uùûü", "cç",
                                               "l",    "n",     "r",   "s",   "yÿ"};
    }

    void neitherFalseMatchesNorMisses() {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, letters);
        // The check compares letter by letter, as ICU does for these letters.
        SKIP_ON_WINDOWS_IF(LinuxOnly::RowNames({"German", "French"}), LinuxOnly::IcuCollation);
        const QLocale before;
        QLocale::setDefault(locale);
        WindowFixture f;
        frmAdr& w = f.Start();
        QLocale::setDefault(before);

        QRandomGenerator random(7411);
        const auto pick = [&](const QString& from) {
            return from[int(random.bounded(from.size()))];
        };
        const auto word = [&](int shortest, int longest) {
            QString s;
            const int n = shortest + int(random.bounded(longest - shortest + 1));
            for (int i = 0; i < n; ++i)
                s += pick(letters[int(random.bounded(letters.size()))]);
            s[0] = s[0].toUpper();
            return s;
        };
        QList<ListBox::Entry> added;
        for (int i = 0; i < 4000; ++i)
            added.append({word(1, 7) + QStringLiteral(", ") + word(1, 5), i + 1});
        w.AdressLista->Clear();
        w.AdressLista->AddItems(added);
        const ListBox& list = *w.AdressLista;
        QStringList folded; // letter by letter, as the check below compares
        for (int i = 0; i < list.ListCount(); ++i) {
            if (i > 0)
                QVERIFY(list.Collator().compare(list.List(i - 1), list.List(i)) <= 0);
            QString entry = list.List(i);
            for (QChar& c : entry)
                c = c.toCaseFolded();
            folded << entry;
        }

        // The same base letter with another accent or in another case.
        const auto variant = [&](QChar c) {
            for (const QString& forms : letters) {
                if (forms.contains(c.toLower()))
                    c = pick(forms);
            }
            return random.bounded(2) ? c.toUpper() : c;
        };
        int found = 0;
        for (int round = 0; round < 4000; ++round) {
            QString text = list.List(int(random.bounded(list.ListCount())));
            text.truncate(1 + int(random.bounded(qMin<qsizetype>(text.size(), 5))));
            for (QChar& c : text) {
                if (random.bounded(3) == 0)
                    c = variant(c);
            }
            text = text.trimmed();
            QString key = text;
            for (QChar& c : key)
                c = c.toCaseFolded();

            const int result = SearchFor(w, text);
            if (result >= 0) {
                ++found;
                QVERIFY2(
                    folded[result].startsWith(key),
                    qPrintable(
                        QStringLiteral("\"%1\" selected \"%2\"").arg(text, list.List(result))));
            } else {
                const auto hit = std::find_if(folded.cbegin(), folded.cend(),
                                              [&](const QString& e) { return e.startsWith(key); });
                QVERIFY2(hit == folded.cend(),
                         qPrintable(QStringLiteral("\"%1\" missed \"%2\"")
                                        .arg(text, list.List(int(hit - folded.cbegin())))));
            }
        }
        // The texts are varied enough that both outcomes come up often.
        QVERIFY2(found > 200 && found < 3800, qPrintable(QString::number(found)));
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
        const auto searchStays = [&] {
            QCOMPARE(w.SearchText->Text(), QStringLiteral("berg"));
            QCOMPARE(w.SearchText->BackColor(), frmAdr::FocusBackColor);
            QCOMPARE(w.AdressLista->ListIndex(), 0);
            QCOMPARE(w.EfterNamn->Text(), QStringLiteral("Berg"));
            QCOMPARE(f.services.beeps, 0);
        };
        searchStays();
        if (QTest::currentTestFailed())
            return;

        // A further Esc leaves the menu bar, where Esc closing a menu of its
        // own left the focus, and the box has it again; it is no typed key
        // that starts an edit.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), w.SearchText);
        QVERIFY(InBrowseMode(w));
        searchStays();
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
