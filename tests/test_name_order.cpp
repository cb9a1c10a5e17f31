// The list's order and its search under the user's locale, and under a
// locale without a language (C, POSIX), where they follow the window's own
// language, Swedish, instead of code points.
#include "register/NameOrder.h"
#include "tests/WindowFixture.h"

namespace {

const QStringList People = {"Zetterlund, Ann", "Éclair, Bo", "Åberg, Cia",
                            "Ärlig, Dan",      "Adam, Eva",  "ödla, Fia"};
const QStringList SwedishOrder = {"Adam, Eva",  "Éclair, Bo", "Zetterlund, Ann",
                                  "Åberg, Cia", "Ärlig, Dan", "ödla, Fia"};

// "": the locale the environment gives the process (LANG=C for this test).
QLocale LocaleNamed(const QString& name) {
    return name.isEmpty() ? QLocale::system() : QLocale(name);
}

} // namespace

class TestNameOrder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The test runs with LANG=C, as in a minimal container.
        QCOMPARE(QLocale::system().language(), QLocale::C);
    }
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void listAndSearchOrder_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found");
        QTest::newRow("C from the environment") << "" << SwedishOrder << "å"
                                                << "Åberg, Cia";
        QTest::newRow("C") << "C" << SwedishOrder << "ä"
                           << "Ärlig, Dan";
        QTest::newRow("POSIX") << "POSIX" << SwedishOrder << "Ö"
                               << "ödla, Fia";
        // Accents count in the search: "e" would find no one here.
        QTest::newRow("sv_SE") << "sv_SE" << SwedishOrder << "é"
                               << "Éclair, Bo";
        // Another language keeps its own order: å, ä and ö are a and o there.
        QTest::newRow("en_US") << "en_US"
                               << QStringList{"Åberg, Cia", "Adam, Eva", "Ärlig, Dan",
                                              "Éclair, Bo", "ödla, Fia", "Zetterlund, Ann"}
                               << "ad"
                               << "Adam, Eva";
        QTest::newRow("de_DE") << "de_DE"
                               << QStringList{"Åberg, Cia", "Adam, Eva", "Ärlig, Dan",
                                              "Éclair, Bo", "ödla, Fia", "Zetterlund, Ann"}
                               << "ö"
                               << "ödla, Fia";
    }

    void listAndSearchOrder() {
        QFETCH(QString, locale);
        QFETCH(QStringList, order);
        QFETCH(QString, typed);
        QFETCH(QString, found);
        QLocale::setDefault(LocaleNamed(locale));

        QStringList sorted = People;
        const QCollator collator = ListCollator();
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&](const QString& a, const QString& b) { return collator(a, b); });
        QCOMPARE(sorted, order);

        // The window lists and searches by the same order.
        WindowFixture f;
        QList<FixtureRecord> records;
        for (const QString& person : People)
            records.append({person.section(QStringLiteral(", "), 0, 0),
                            person.section(QStringLiteral(", "), 1)});
        f.WriteDefaultRegister(records);
        frmAdr& w = f.Start();
        QCOMPARE(ListTexts(*w.AdressLista), order);
        w.SearchText->setFocus();
        w.SearchText->SetText(typed);
        QCOMPARE(w.AdressLista->List(w.AdressLista->ListIndex()), found);
        QCOMPARE(f.services.beeps, 0);
    }
};

QTEST_MAIN(TestNameOrder)
#include "test_name_order.moc"
