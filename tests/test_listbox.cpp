// The list's order rule, on the list box itself: what the collator must and
// must not do, for a load's many entries and for entries added one by one.
#include "tests/AwkwardNames.h"
#include "tests/NoMoreThreads.h"
#include "window/toolkit/ListBox.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <functional>

struct Added {
    QString text;
    qint32 itemData;
};
Q_DECLARE_METATYPE(QList<Added>)

namespace {

// A load long enough to be shown before it is in order whole, its item data
// the entries' places in it.
QList<ListBox::Entry> LongLoad() {
    const QStringList texts = AwkwardListTexts();
    QList<ListBox::Entry> entries;
    for (qsizetype i = 0; i < texts.size(); ++i)
        entries.append({texts[i], qint32(i + 1)});
    return entries;
}

// entries as list orders them: a stable sort by its comparison.
QList<ListBox::Entry> InListOrder(QList<ListBox::Entry> entries, const ListBox& list) {
    std::stable_sort(entries.begin(), entries.end(),
                     [&list](const ListBox::Entry& a, const ListBox::Entry& b) {
                         return list.Collator().compare(a.text, b.text) < 0;
                     });
    return entries;
}

} // namespace

class TestListBox : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden)); }

    void order_data() {
        QTest::addColumn<QList<Added>>("added");
        QTest::addColumn<QList<qint32>>("order"); // item data, top to bottom
        // Added in the reverse of the order a case-sensitive comparison gives.
        QTest::newRow("equal but for case: in the order added")
            << QList<Added>{{"BERG, ANNA", 1}, {"Berg, Anna", 2}, {"berg, anna", 3}}
            << QList<qint32>{1, 2, 3};
        QTest::newRow("digits are text, not numbers")
            << QList<Added>{{"Post 9", 1}, {"Post 10", 2}, {"Post 100", 3}}
            << QList<qint32>{2, 3, 1};
        QTest::newRow("å, ä, ö after z, case ignored")
            << QList<Added>{{"Östen", 1}, {"ärlig", 2}, {"Åsa", 3}, {"zebra", 4}, {"Adam", 5}}
            << QList<qint32>{5, 4, 3, 2, 1};
    }
    void order() {
        QFETCH(QList<Added>, added);
        QFETCH(QList<qint32>, order);
        // A load adds all entries at once, a save one at a time: the same order.
        for (bool oneByOne : {false, true}) {
            ListBox list(nullptr);
            QList<ListBox::Entry> entries;
            for (const Added& a : added) {
                if (oneByOne)
                    list.SetItemData(list.AddItem(a.text), a.itemData);
                else
                    entries.append({a.text, a.itemData});
            }
            if (!oneByOne)
                list.AddItems(entries);
            QList<qint32> got;
            for (int i = 0; i < list.ListCount(); ++i)
                got.append(list.ItemData(i));
            QVERIFY2(got == order, oneByOne ? "added one by one" : "added at once");
        }
    }

    // A long load is shown before it is in order whole: the first and the
    // last rows at once, the rest when the thread's order is taken. Whatever
    // reads or changes a row between them takes that order first and sees
    // the finished order.
    void longLoadIsInOrderWheneverRead_data() {
        QTest::addColumn<QString>("reader");
        QTest::newRow("a row's text") << "List";
        QTest::newRow("a row's item data") << "ItemData";
        QTest::newRow("the view's text of a row") << "model";
        QTest::newRow("the search's comparison") << "CompareBeginning";
        QTest::newRow("the search's match") << "BeginsWith";
        QTest::newRow("the search's cut comparison") << "CompareCut";
        QTest::newRow("selecting a row far down") << "SetListIndex";
        QTest::newRow("an added entry") << "AddItem";
        QTest::newRow("a removed entry") << "RemoveItem";
        QTest::newRow("the first paint, then the event loop") << "shown";
    }
    void longLoadIsInOrderWheneverRead() {
        QFETCH(QString, reader);
        const QList<ListBox::Entry> entries = LongLoad();
        ListBox list(nullptr);
        QList<ListBox::Entry> expected = InListOrder(entries, list);

        list.AddItems(entries);
        QCOMPARE(list.ListCount(), entries.size());
        QVERIFY(list.OrderPending());
        const int last = int(entries.size()) - 1;
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(list.List(i), expected[i].text);
            QCOMPARE(list.ItemData(i), expected[i].itemData);
        }
        QVERIFY(list.OrderPending()); // the first rows need no wait

        if (reader == "List") {
            QCOMPARE(list.List(last / 2), expected[last / 2].text);
        } else if (reader == "ItemData") {
            QCOMPARE(list.ItemData(last / 2), expected[last / 2].itemData);
        } else if (reader == "model") {
            QCOMPARE(list.model()->index(last / 2, 0).data().toString(), expected[last / 2].text);
        } else if (reader == "CompareBeginning") {
            QCOMPARE(list.CompareBeginning(ListBox::Beginning(expected[last / 2].text), last / 2),
                     0);
        } else if (reader == "BeginsWith") {
            QVERIFY(list.BeginsWith(ListBox::Beginning(expected[last / 2].text), last / 2));
        } else if (reader == "CompareCut") {
            QCOMPARE(list.CompareCut(ListBox::Beginning(expected[last / 2].text), last / 2), 0);
        } else if (reader == "SetListIndex") {
            list.SetListIndex(last / 2);
            QCOMPARE(list.ListIndex(), last / 2);
        } else if (reader == "AddItem") {
            const QString added = QStringLiteral("Östlund, Mia");
            const int at = list.AddItem(added);
            list.SetItemData(at, 0);
            const auto place = std::upper_bound(expected.begin(), expected.end(), added,
                                                [&list](const QString& t, const ListBox::Entry& e) {
                                                    return list.Collator().compare(t, e.text) < 0;
                                                });
            QCOMPARE(at, int(place - expected.begin()));
            expected.insert(place, {added, 0});
        } else if (reader == "RemoveItem") {
            list.RemoveItem(last / 2);
            expected.removeAt(last / 2);
        } else if (reader == "shown") {
            list.resize(200, 300);
            list.show();
            // Laid out and painted from the rows already in order (grab
            // paints at once, outside the event loop).
            (void)list.grab();
            QCoreApplication::processEvents();
            QVERIFY(list.OrderPending());
            // What the user does next, after the paint: End, and the last
            // rows it shows, need not wait for the rest either.
            QTest::keyClick(&list, Qt::Key_End);
            (void)list.grab();
            QCOMPARE(list.ListIndex(), last);
            for (int i = 0; i < 20; ++i) {
                QCOMPARE(list.List(last - i), expected[last - i].text);
                QCOMPARE(list.ItemData(last - i), expected[last - i].itemData);
            }
            QVERIFY(list.OrderPending());
            // A change to such a row stays when the rest comes in.
            list.SetItemData(last, -7);
            expected[last].itemData = -7;
            QCOMPARE(list.List(last / 2), expected[last / 2].text);
        }
        QVERIFY(!list.OrderPending());
        QCOMPARE(list.ListCount(), expected.size());
        for (int i = 0; i < list.ListCount(); ++i) {
            QCOMPARE(list.List(i), expected[i].text);
            QCOMPARE(list.ItemData(i), expected[i].itemData);
        }
    }

    // With no thread to be had, a long load is sorted whole on the window's
    // thread at once, in the same order.
    void longLoadInOrderWithoutThreads() {
        const QList<ListBox::Entry> entries = LongLoad();
        {
            ListBox list(nullptr);
            list.AddItems(entries);
            QVERIFY2(list.OrderPending(), "a load too short to be sorted on a thread");
        }
        const NoThreadsResult result = RunWithoutThreads([&entries] {
            ListBox list(nullptr);
            const QList<ListBox::Entry> expected = InListOrder(entries, list);
            list.AddItems(entries);
            if (list.OrderPending())
                return false;
            for (int i = list.ListCount() - 1; i >= 0; --i) {
                if (list.List(i) != expected[i].text || list.ItemData(i) != expected[i].itemData)
                    return false;
            }
            return true;
        });
        if (result == NoThreadsResult::NotTested)
            QSKIP("threads could not be kept from starting here");
        QVERIFY(result == NoThreadsResult::Passed);
    }

    // Another load or a clear while the thread is still sorting.
    void longLoadReplacedBeforeItIsInOrder() {
        const QList<ListBox::Entry> entries = LongLoad();
        ListBox list(nullptr);
        list.resize(200, 300);
        list.show();
        list.AddItems(entries);
        list.Clear();
        QCOMPARE(list.ListCount(), 0);
        QVERIFY(!list.OrderPending());
        list.AddItems(entries.mid(0, 400));
        list.AddItems({});
        QCOMPARE(list.ListCount(), 400);
        QTest::qWait(50); // the first load's thread must change nothing
        for (int i = 1; i < list.ListCount(); ++i)
            QVERIFY(list.Collator().compare(list.List(i - 1), list.List(i)) <= 0);
    }

    // Rows hold a line of the list's font and span the viewport; a name
    // longer than the list is cut, not scrolled to.
    void rowsSpanTheViewport() {
        ListBox list(nullptr);
        list.resize(200, 300);
        list.AddItems({{QStringLiteral("Berg, Anna"), 1},
                       {QStringLiteral("Lindqvist-Östergren, Maja-Stina Charlotta"), 2}});
        (void)list.grab();
        const QRect first = list.visualRect(list.model()->index(0, 0));
        const QRect second = list.visualRect(list.model()->index(1, 0));
        QVERIFY(first.height() >= list.fontMetrics().height());
        QCOMPARE(second.top(), first.bottom() + 1);
        QCOMPARE(second.height(), first.height());
        QCOMPARE(first.width(), list.viewport()->width());
        QCOMPARE(second.width(), list.viewport()->width());
        QCOMPARE(list.horizontalScrollBar()->maximum(), 0);
    }

    void caseIsIgnoredInComparison() {
        ListBox list(nullptr);
        QCOMPARE(
            list.Collator().compare(QStringLiteral("berg, anna"), QStringLiteral("Berg, Anna")), 0);
        QVERIFY(list.Collator().compare(QStringLiteral("Post 10"), QStringLiteral("Post 9")) < 0);
    }
};

QTEST_MAIN(TestListBox)
#include "test_listbox.moc"
