// Who is the same person as someone already there: the rule import and sync
// share, and its index by name, which must find exactly whom the rule would
// compare.
#include "exchange/PeopleByName.h"
#include "exchange/SamePerson.h"
#include "register/NameOrder.h"

#include <QTest>

namespace {

// Builds a record from the fields these tests vary. Arguments left out stay null strings, so a row
// gives only what its case turns on; whatever else AdressPost holds keeps its default and is alike
// in both records of a pair.
AdressPost Person(const QString& family, const QString& given, const QString& tel = {},
                  const QString& email = {}, const QString& street = {}) {
    AdressPost p;
    p.EfterNamn = family;
    p.FörNamn = given;
    p.Tel = tel;
    p.Email = email;
    p.Adress = street;
    return p;
}

} // namespace

// Tests the parts from the smallest up: PhoneKey, which reduces a telephone number to a comparable
// key, then SamePerson, which weighs names, telephone, e-mail and comment, and last PeopleByName.
// Qt Test runs phoneKey and samePerson once for each row of the _data slot of the same name, and
// QFETCH finds a value by its column's name, so the two must be changed together.
class TestSamePerson : public QObject {
    Q_OBJECT
private slots:
    void phoneKey_data() {
        QTest::addColumn<QString>("telephone");
        QTest::addColumn<QString>("key");
        QTest::newRow("Swedish, as written here") << "070-222 22 22"
                                                  << "0702222222";
        QTest::newRow("+46") << "+46 70 222 22 22"
                             << "0702222222";
        // The 0 in parentheses takes the place of the one that replaces +46: the key starts 070,
        // not 0070.
        QTest::newRow("+46 with the 0 in parentheses") << "+46 (0)70-222 22 22"
                                                       << "0702222222";
        QTest::newRow("0046") << "0046 70 222 22 22"
                              << "0702222222";
        QTest::newRow("+46 after spaces") << "  +46702222222"
                                          << "0702222222";
        // Only a leading + or 00 marks a country code; bare digits stay as they are, without a 0
        // put in front.
        QTest::newRow("46 without a plus is not a country code") << "46 70 222"
                                                                 << "4670222";
        // Only 46 is turned into a leading 0. For another country the plus goes and the code's
        // digits stay.
        QTest::newRow("another country kept") << "+47 22 33 44 55"
                                              << "4722334455";
        QTest::newRow("letters and dots passed over") << "tel. 08.123.45"
                                                      << "0812345";
        // An empty key means there is no number to compare; the last row of samePerson_data
        // depends on this.
        QTest::newRow("no digits") << "saknas"
                                   << "";
    }
    void phoneKey() {
        QFETCH(QString, telephone);
        QFETCH(QString, key);
        QCOMPARE(PhoneKey(telephone), key);
    }

    void samePerson_data() {
        QTest::addColumn<AdressPost>("a");
        QTest::addColumn<QByteArray>("commentA");
        QTest::addColumn<AdressPost>("b");
        QTest::addColumn<QByteArray>("commentB");
        QTest::addColumn<bool>("same");
        // Has both a telephone and an e-mail, so that a row can let one agree while the other
        // differs or is missing.
        const AdressPost anna = Person("Berg", "Anna", "070-222 22 22", "anna@example.se");
        QTest::newRow("the same telephone, written otherwise")
            << anna << QByteArray() << Person("Berg", "Anna", "+46 70 222 22 22") << QByteArray()
            << true;
        QTest::newRow("names in another case")
            << anna << QByteArray() << Person("BERG", "anna", "0702222222") << QByteArray() << true;
        // The telephones differ here, 0702222222 against 081: one agreeing contact is enough when
        // the names are equal.
        QTest::newRow("the same e-mail, in another case")
            << anna << QByteArray() << Person("Berg", "Anna", "08-1", "Anna@Example.SE")
            << QByteArray() << true;
        // The same telephone does not make up for a different name, as when two people share a
        // number.
        QTest::newRow("another first name")
            << anna << QByteArray() << Person("Berg", "Anne", "070-222 22 22") << QByteArray()
            << false;
        QTest::newRow("an accent counts") << Person("Ohman", "Bo", "08-1") << QByteArray()
                                          << Person("Öhman", "Bo", "08-1") << QByteArray() << false;
        QTest::newRow("names swapped") << Person("Berg", "Anna", "08-1") << QByteArray()
                                       << Person("Anna", "Berg", "08-1") << QByteArray() << false;
        QTest::newRow("another telephone and e-mail")
            << anna << QByteArray() << Person("Berg", "Anna", "070-333 33 33", "berg@example.se")
            << QByteArray() << false;
        // Two empty telephones are equal as strings but must not count as agreement. The pair then
        // stands or falls by all its fields, and the streets differ.
        QTest::newRow("no telephone and no e-mail on either is not a match of them")
            << Person("Berg", "Anna", {}, {}, "Storgatan 1") << QByteArray()
            << Person("Berg", "Anna", {}, {}, "Ringvägen 2") << QByteArray() << false;
        QTest::newRow("every field equal, the comments too")
            << Person("Berg", "Anna", {}, {}, "Storgatan 1") << QByteArray("rad")
            << Person("Berg", "Anna", {}, {}, "Storgatan 1") << QByteArray("rad") << true;
        QTest::newRow("every field equal, another comment")
            << Person("Berg", "Anna", {}, {}, "Storgatan 1") << QByteArray("rad")
            << Person("Berg", "Anna", {}, {}, "Storgatan 1") << QByteArray("annan") << false;
        QTest::newRow("names only, nothing else on either")
            << Person("Berg", "Anna") << QByteArray() << Person("Berg", "Anna") << QByteArray()
            << true;
        // Both telephones give an empty key, which matches nothing, and as written they differ, so
        // the records are not equal in every field either.
        QTest::newRow("a telephone of no digits says nothing")
            << Person("Berg", "Anna", "okänt") << QByteArray() << Person("Berg", "Anna", "saknas")
            << QByteArray() << false;
    }
    void samePerson() {
        QFETCH(AdressPost, a);
        QFETCH(QByteArray, commentA);
        QFETCH(AdressPost, b);
        QFETCH(QByteArray, commentB);
        QFETCH(bool, same);
        const QCollator collator = ListCollator();
        QCOMPARE(SamePerson(collator, a, commentA, b, commentB), same);
        // Either way round.
        QCOMPARE(SamePerson(collator, b, commentB, a, commentA), same);
    }

    // The index gives the people whose names the list holds equal, and no
    // others: case does not count, accents and spaces within do; spaces
    // around the names are trimmed as the register trims them.
    void indexFindsTheSameNames() {
        PeopleByName index(ListCollator());
        // The position in this list is the number each person is added under, so the expected
        // results below are positions 0 to 6.
        const QList<AdressPost> people = {
            Person("Berg", "Anna"),   Person("Öhman", "Bo"), Person("BERG", "anna"),
            Person("Berg", "Annika"), Person("Ohman", "Bo"), Person(" Berg ", "Anna"),
            Person("Berg", ""),
        };
        for (qsizetype i = 0; i < people.size(); ++i)
            index.add(people[i], i);
        // QList compares in order, so this also requires the positions in the order they were
        // added. Number 5 is " Berg ", found through the trimming.
        QCOMPARE(index.sameNames(Person("berg", "ANNA")), (QList<qsizetype>{0, 2, 5}));
        QCOMPARE(index.sameNames(Person("Öhman", "Bo")), (QList<qsizetype>{1}));
        // An empty first name is a name like another: it finds only the entry that also lacks one,
        // not everyone called Berg.
        QCOMPARE(index.sameNames(Person("Berg", "")), (QList<qsizetype>{6}));
        QCOMPARE(index.sameNames(Person("Ek", "Anna")), (QList<qsizetype>{}));
        // What the index finds is what the rule compares equal by name.
        const QCollator collator = ListCollator();
        // Looks up each person and checks the answer against all seven, the person's own position
        // included, so both a missed match and a false one fail.
        for (const AdressPost& p : people) {
            for (qsizetype i = 0; i < people.size(); ++i) {
                const bool sameNames =
                    collator.compare(p.EfterNamn.trimmed(), people[i].EfterNamn.trimmed()) == 0 &&
                    collator.compare(p.FörNamn, people[i].FörNamn) == 0;
                QCOMPARE(index.sameNames(p).contains(i), sameNames);
            }
        }
    }
};

// Supplies main(), which runs the slots. The class is declared in a .cpp file, so its generated
// .moc has to be included after it.
QTEST_MAIN(TestSamePerson)
#include "test_same_person.moc"
