// The list's order and its search follow the program's own language,
// Swedish, whatever the user's locale: another language's, or one without a
// language (C, POSIX), where code points would order them.
#include "register/NameOrder.h"
#include "tests/WindowFixture.h"

namespace {

const QStringList People = {"Zetterlund, Ann", "Éclair, Bo", "Åberg, Cia",
                            "Ärlig, Dan",      "Adam, Eva",  "ödla, Fia"};
const QStringList SwedishOrder = {"Adam, Eva",  "Éclair, Bo", "Zetterlund, Ann",
                                  "Åberg, Cia", "Ärlig, Dan", "ödla, Fia"};

// "": the locale the environment gives the process (LANG=C or en_US.UTF-8).
QLocale LocaleNamed(const QString& name) {
    return name.isEmpty() ? QLocale::system() : QLocale(name);
}

} // namespace

class TestNameOrder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The test runs with LANG=C, as in a minimal container, and with
        // LANG=en_US.UTF-8, as on an English system.
        QVERIFY2(QLocale::system().language() == QLocale::C ||
                     QLocale::system().language() == QLocale::English,
                 qPrintable(QLocale::system().name()));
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
        // Another language's order would put å, ä and ö among a and o.
        QTest::newRow("en_US") << "en_US" << SwedishOrder << "ad"
                               << "Adam, Eva";
        QTest::newRow("de_DE") << "de_DE" << SwedishOrder << "ö"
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
