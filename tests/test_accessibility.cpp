// Every control that takes the focus has a name a screen reader can speak.
#include "WindowFixture.h"

#include <QAccessible>
#include <QPushButton>

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden)); }

    void focusableControlsHaveSpokenNames_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("EfterNamn") << "EfterNamn"
                                   << "EfterNamn";
        QTest::newRow("FörNamn") << "FörNamn"
                                 << "FörNamn";
        QTest::newRow("Adress") << "Adress"
                                << "Adress";
        QTest::newRow("PostNr") << "PostNr"
                                << "PostNummer";
        QTest::newRow("Ort") << "Ort"
                             << "Ort";
        QTest::newRow("Tel") << "Tel"
                             << "Telefon";
        QTest::newRow("Email") << "Email"
                               << "EMail";
        QTest::newRow("CommentsBox") << "CommentsBox"
                                     << "Anteckningar";
        QTest::newRow("SearchText") << "SearchText"
                                    << "Sök Namn";
        QTest::newRow("AdressLista") << "AdressLista"
                                     << "Sök Namn";
        QTest::newRow("AddButton") << "AddButton"
                                   << "Ny Post";
        QTest::newRow("OkButton") << "OkButton"
                                  << "Ok";
        QTest::newRow("EditButton") << "EditButton"
                                    << "Editera";
        QTest::newRow("CancelButton") << "CancelButton"
                                      << "Ångra";
        QTest::newRow("DeleteButton") << "DeleteButton"
                                      << "Ta Bort";
    }

    void focusableControlsHaveSpokenNames() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        WindowFixture f;
        frmAdr& w = f.Start();
        QAccessibleInterface* iface =
            QAccessible::queryAccessibleInterface(ControlNamed(w, control));
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), name);
    }

    // A control added later without a name would be silent to a screen reader.
    void noFocusableControlIsNameless() {
        WindowFixture f;
        frmAdr& w = f.Start();
        for (QWidget* widget : w.findChildren<QWidget*>()) {
            if (!(widget->focusPolicy() & Qt::TabFocus))
                continue;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(iface);
            QVERIFY2(!iface->text(QAccessible::Name).isEmpty(),
                     qPrintable(widget->metaObject()->className()));
        }
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
