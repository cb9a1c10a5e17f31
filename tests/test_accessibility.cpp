// Every control that takes the focus has a name a screen reader can speak.
#include "tests/WindowFixture.h"
#include "window/toolkit/Translations.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // The default locale is set before any window is made, so each test's window is built
        // under Swedish settings whatever the machine uses.
        QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
        QVERIFY(InstallSwedishTranslations()); // as the program does at start
    }

    // Pairs a control's object name with the name expected from the accessibility interface. The
    // two can differ: PostNr is to be spoken as "PostNummer".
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
                                     << "Lista över personer";
        QTest::newRow("Image1") << "Image1"
                                << "Programmets ikon";
        QTest::newRow("Frame2") << "Frame2"
                                << "Vald person";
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
        // ControlNamed gives null for an object name the window does not have, and a null object
        // has no interface, so a misspelt or renamed control fails at the check below instead of
        // being dereferenced.
        QAccessibleInterface* iface =
            QAccessible::queryAccessibleInterface(ControlNamed(w, control));
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), name);
    }

    // A screen reader tells controls apart by their names: no two alike.
    void namesAreDistinct() {
        WindowFixture f;
        frmAdr& w = f.Start();
        w.OkButton->show(); // shown in edit mode; named all the same
        w.CancelButton->show();
        // Maps a spoken name to the object name of the control that first used it, so that a clash
        // can be reported with both controls.
        QHash<QString, QString> owner;
        for (QWidget* widget : w.findChildren<QWidget*>()) {
            // The focus policy is a set of bits: StrongFocus contains TabFocus and passes,
            // ClickFocus alone does not. Image1 is let in whatever its policy, so its name must be
            // unique as well.
            if (!(widget->focusPolicy() & Qt::TabFocus) && widget != w.Image1)
                continue;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(iface);
            const QString name = iface->text(QAccessible::Name);
            // An empty name counts too: a second nameless control would clash with the first here.
            QVERIFY2(!owner.contains(name),
                     qPrintable(name + QStringLiteral(": ") + owner.value(name) +
                                QStringLiteral(" and ") + widget->objectName()));
            owner.insert(name, widget->objectName());
        }
    }

    // A control added later without a name would be silent to a screen reader.
    void noFocusableControlIsNameless() {
        WindowFixture f;
        frmAdr& w = f.Start();
        // findChildren searches all levels and ignores visibility, so OK and Cancel are checked
        // here though they are hidden in browse mode.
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

// QTEST_MAIN makes the QApplication that the widgets need before the slots run.
QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
