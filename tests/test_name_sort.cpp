// Sorting many names at once: the order must be exactly that of a stable sort
// by the collator's comparison, whatever way it is reached.
#include "register/NameSort.h"
#include "tests/AwkwardNames.h"

#include <QTest>

#include <algorithm>

// Builds the wanted order with std::stable_sort over ascending indices, then gives
// SortIndicesByName the same indices in descending order and compares the results place by place.
// Texts that compare equal must therefore come out by ascending index, not in the order they were
// handed in.
class TestNameSort : public QObject {
    Q_OBJECT
private slots:
    void sameOrderAsCompare_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("copies"); // of the table: each text many times over
        const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
        QTest::newRow("Swedish") << swedish << 1;
        QTest::newRow("Swedish, many equal texts") << swedish << 8;
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << 8;
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << 8;
        QTest::newRow("Danish") << QLocale(QLocale::Danish, QLocale::Denmark) << 1;
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << 1;
        // Code points, case ignored.
        QTest::newRow("C") << QLocale::c() << 8;
    }

    void sameOrderAsCompare() {
        QFETCH(QLocale, locale);
        QFETCH(int, copies);
        QStringList texts;
        // Appending the whole table again puts equal texts far apart: with n texts in it, text 0
        // is also at n, 2n and so on, and these must come out as 0, n, 2n.
        for (int i = 0; i < copies; ++i)
            texts += AwkwardListTexts();
        QCollator collator(locale);
        collator.setCaseSensitivity(Qt::CaseInsensitive);

        std::vector<qsizetype> expected(size_t(texts.size()));
        // Starting in ascending order makes the stable sort settle ties by the lower index.
        for (qsizetype i = 0; i < texts.size(); ++i)
            expected[size_t(i)] = i;
        std::stable_sort(expected.begin(), expected.end(), [&](qsizetype a, qsizetype b) {
            return collator.compare(texts[a], texts[b]) < 0;
        });
        // All indices and every other one, each backwards: the indices to
        // sort come in any order.
        std::vector<qsizetype> all, everyOther, expectedAll, expectedEveryOther;
        for (qsizetype i = texts.size() - 1; i >= 0; --i) {
            all.push_back(i);
            if (i % 2 == 0)
                everyOther.push_back(i);
        }
        // Filtering the full order keeps its relative order, so the subset needs no sort of its
        // own: 4, 1, 0, 3, 2 leaves 4, 0, 2.
        for (qsizetype i : expected) {
            expectedAll.push_back(i);
            if (i % 2 == 0)
                expectedEveryOther.push_back(i);
        }

        for (auto [sorting, want] :
             {std::pair{all, expectedAll}, std::pair{everyOther, expectedEveryOther}}) {
            std::vector<qsizetype> got = sorting;
            SortIndicesByName(got, texts, collator);
            // Checked first because the loop below indexes want by positions in got; a failed
            // QCOMPARE returns from the test.
            QCOMPARE(got.size(), want.size());
            for (size_t i = 0; i < got.size(); ++i) {
                QVERIFY2(got[i] == want[i],
                         qPrintable(QStringLiteral("at %1: %2 (index %3) where %4 (index %5) "
                                                   "belongs")
                                        .arg(i)
                                        .arg(texts[got[i]])
                                        .arg(got[i])
                                        .arg(texts[want[i]])
                                        .arg(want[i])));
            }
        }
    }
};

// Sorting needs no window, so the test runs on a QCoreApplication without a display.
QTEST_GUILESS_MAIN(TestNameSort)
#include "test_name_sort.moc"
