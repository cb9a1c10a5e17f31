// The list's order rule, on the list box itself: what the collator must and
// must not do, for a load's many entries and for entries added one by one.
#include "ListBox.h"

#include <QApplication>
#include <QTest>

struct Added {
    QString text;
    qint32 itemData;
};
Q_DECLARE_METATYPE(QList<Added>)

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

    void caseIsIgnoredInComparison() {
        ListBox list(nullptr);
        QCOMPARE(
            list.Collator().compare(QStringLiteral("berg, anna"), QStringLiteral("Berg, Anna")), 0);
        QVERIFY(list.Collator().compare(QStringLiteral("Post 10"), QStringLiteral("Post 9")) < 0);
    }
};

QTEST_MAIN(TestListBox)
#include "test_listbox.moc"
