// The menu bar by keyboard: Alt alone and F10 give the menu bar the keys,
// which never reach the window's key preview as typed characters; F10
// opens "Arkiv"; the active item is drawn as such. And where the keyboard's
// cursor stands in a text the program shows: at its start.
#include "tests/WindowFixture.h"

#include <QMenuBar>

namespace {

struct Press {
    Qt::Key key;
    const char* text;
};

// The text xcb gives each key.
Press PressFor(const QString& name) {
    static const std::pair<const char*, Press> keys[] = {
        {"Alt", {Qt::Key_Alt, ""}},        {"F10", {Qt::Key_F10, ""}},
        {"Esc", {Qt::Key_Escape, "\x1b"}}, {"Enter", {Qt::Key_Return, "\r"}},
        {"Down", {Qt::Key_Down, ""}},      {"Right", {Qt::Key_Right, ""}},
        {"Space", {Qt::Key_Space, " "}},   {"x", {Qt::Key_X, "x"}},
    };
    for (const auto& [n, press] : keys)
        if (name == QLatin1String(n))
            return press;
    qFatal("no key %s", qPrintable(name));
}

// Press and release, each where the keyboard would send it: an open menu
// takes the keys, else the focused widget.
void Key(const QString& name) {
    const Press press = PressFor(name);
    const QString text = QString::fromLatin1(press.text);
    for (const QTest::KeyAction action : {QTest::Press, QTest::Release}) {
        QWidget* target = QApplication::activePopupWidget();
        if (!target)
            target = QApplication::focusWidget();
        QVERIFY(target);
        QTest::sendKeyEvent(action, target, press.key, text, Qt::NoModifier);
    }
}

bool InEditMode(const frmAdr& w) {
    return w.OkButton->isVisible() && !w.AddButton->isVisible();
}

// The mean colour of the item's box, without the text.
QColor BackgroundOf(const QImage& image, const QRect& item) {
    const QPoint at(item.left() + 2, item.top() + 2);
    return image.pixelColor(at);
}

} // namespace

class TestMenuBarKeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden)); }

    // Whatever goes to the menu bar or a menu is not a typed character: the
    // window stays in browse mode and the menu enabled.
    void menuKeysNeverReachThePreview_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("menuOpen"); // after the keys
        QTest::newRow("Alt, Esc") << QStringList{"Alt", "Esc"} << false;
        QTest::newRow("Alt, Enter") << QStringList{"Alt", "Enter"} << true;
        QTest::newRow("Alt, Space") << QStringList{"Alt", "Space"} << true;
        QTest::newRow("Alt, Down") << QStringList{"Alt", "Down"} << true;
        QTest::newRow("Alt, Down, Esc") << QStringList{"Alt", "Down", "Esc"} << false;
        QTest::newRow("Alt, Down, Esc, Esc") << QStringList{"Alt", "Down", "Esc", "Esc"} << false;
        QTest::newRow("F10") << QStringList{"F10"} << true;
        QTest::newRow("F10, Esc") << QStringList{"F10", "Esc"} << false;
        QTest::newRow("F10, Esc, Esc") << QStringList{"F10", "Esc", "Esc"} << false;
        QTest::newRow("F10, x") << QStringList{"F10", "x"} << true;
        QTest::newRow("F10, Right, Enter") << QStringList{"F10", "Right", "Enter"} << true;
    }

    void menuKeysNeverReachThePreview() {
        QFETCH(QStringList, keys);
        QFETCH(bool, menuOpen);
        WindowFixture f;
        f.WriteDefaultRegister({{"Berg", "Anna"}});
        frmAdr& w = f.Start();
        for (const QString& key : keys)
            Key(key);
        QCOMPARE(QApplication::activePopupWidget() == w.FileMenu, menuOpen);
        QVERIFY(!InEditMode(w));
        QVERIFY(w.FileMenu->menuAction()->isEnabled());
        QCOMPARE(w.EfterNamn->Text(), QStringLiteral("Berg"));
        QCOMPARE(f.services.beeps, 0);
        w.FileMenu->close();
        QVERIFY(f.services.dialogs.isEmpty()); // no menu item was chosen
        // Once the menu bar lets go, typing works as before.
        if (QApplication::focusWidget() == w.menuBar())
            Key(QStringLiteral("Esc"));
        Key(QStringLiteral("x"));
        QVERIFY(InEditMode(w));
    }

    // In edit mode the menu is disabled, and F10 leaves it closed.
    void f10OpensNothingWhileEditing() {
        WindowFixture f;
        f.WriteDefaultRegister({{"Berg", "Anna"}});
        frmAdr& w = f.Start();
        w.EditButton->click();
        QVERIFY(InEditMode(w));
        Key(QStringLiteral("F10"));
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(InEditMode(w));
    }

    // After Alt alone the active item looks active: its background stands
    // apart from the idle bar's.
    void keyboardActiveItemIsDrawn_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("Alt") << "Alt";
        QTest::newRow("F10, Esc") << "F10";
    }

    void keyboardActiveItemIsDrawn() {
        QFETCH(QString, key);
        WindowFixture f;
        frmAdr& w = f.Start();
        QMenuBar* bar = w.menuBar();
        const QRect item = bar->actionGeometry(w.FileMenu->menuAction());
        const QColor idle = BackgroundOf(bar->grab().toImage(), item);
        Key(key);
        if (key == QStringLiteral("F10"))
            Key(QStringLiteral("Esc")); // the menu closes, the bar keeps the keys
        QCOMPARE(QApplication::focusWidget(), bar);
        QCOMPARE(bar->activeAction(), w.FileMenu->menuAction());
        const QColor active = BackgroundOf(bar->grab().toImage(), item);
        QVERIFY2(active != idle, qPrintable(idle.name() + QStringLiteral(" ") + active.name()));
    }

    // A text the program puts into a box shows from its start: a long e-mail
    // address shows its user name, not the end of its domain.
    void shownTextStartsAtItsBeginning_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("EfterNamn") << "EfterNamn";
        QTest::newRow("FörNamn") << "FörNamn";
        QTest::newRow("Adress") << "Adress";
        QTest::newRow("Email") << "Email";
    }

    void shownTextStartsAtItsBeginning() {
        QFETCH(QString, control);
        WindowFixture f;
        f.WriteDefaultRegister({{"Berg", "Anna"}, {"Lindqvist-Åkerblom", "Anna-Karin"}});
        frmAdr& w = f.Start();
        auto* box = qobject_cast<TextBox*>(ControlNamed(w, control));
        QVERIFY(box);
        AdressPost record = MakePost(QStringLiteral("Lindqvist-Åkerblom"),
                                     QStringLiteral("Anna-Karin Margareta Elisabet"));
        record.Adress = QStringLiteral("Långa Kungsholmsgatan 123 B, lägenhet 1104");
        record.Email = QStringLiteral("anna-karin.lindqvist@exempel-foretag.example.com");
        w.ShowRecord(record);
        QCOMPARE(box->cursorPosition(), 0);
        // The selected entry shown again, from the register, starts there too.
        box->end(false);
        w.AdressLista->SetListIndex(1);
        QCOMPARE(box->cursorPosition(), 0);
        box->end(false);
        w.CancelButton_Click();
        QCOMPARE(box->cursorPosition(), 0);
    }
};

QTEST_MAIN(TestMenuBarKeys)
#include "test_menubar_keys.moc"
