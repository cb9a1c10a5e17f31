// How the window reads: the focus plain to see on buttons and in the list,
// readable in a dark desktop theme, and the comments box whole at any scale
// (this suite also runs at QT_SCALE_FACTOR=1.5). Contrast as WCAG computes
// it, from the palette and from what is painted.
#include "tests/WindowFixture.h"

#include <QMenuBar>

#include <cmath>

namespace {

double Luminance(const QColor& c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// A dark desktop theme, as a platform theme hands it to the application.
QPalette DarkPalette() {
    QPalette dark(QColor(53, 53, 53), QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    return dark;
}

} // namespace

class TestLook : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden)); }

    // The focus frame of a button stands out against the same button
    // unfocused by at least 3:1, over the pixels that change.
    void buttonFocusFrameStandsOut_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("AddButton") << "AddButton";
        QTest::newRow("EditButton") << "EditButton";
        QTest::newRow("DeleteButton") << "DeleteButton";
        QTest::newRow("OkButton") << "OkButton";
        QTest::newRow("CancelButton") << "CancelButton";
    }

    void buttonFocusFrameStandsOut() {
        QFETCH(QString, button);
        WindowFixture f;
        f.WriteDefaultRegister({{"Berg", "Anna"}});
        frmAdr& w = f.Start();
        if (button == QStringLiteral("OkButton") || button == QStringLiteral("CancelButton"))
            w.EditButton->click();
        QWidget* target = ControlNamed(w, button);
        QVERIFY(target->isVisible());
        w.AdressLista->setFocus();
        const QImage unfocused = target->grab().toImage();
        // Styles draw the focus frame only for focus that came by keyboard.
        w.setAttribute(Qt::WA_KeyboardFocusChange);
        target->setFocus(Qt::TabFocusReason);
        const QImage focused = target->grab().toImage();

        // A frame all round: across each side, near its edge, the focused
        // button differs from the unfocused one by 3:1 or more.
        const int width = focused.width();
        const int height = focused.height();
        const int depth = qMax(3, int(std::ceil(3 * focused.devicePixelRatio())));
        const auto strongest = [&](int x, int y, int dx, int dy) {
            double best = 0;
            for (int i = 0; i < depth; ++i, x += dx, y += dy)
                best = qMax(best, Contrast(focused.pixelColor(x, y), unfocused.pixelColor(x, y)));
            return best;
        };
        for (const double along : {0.2, 0.4, 0.6, 0.8}) {
            const int x = int(width * along);
            const int y = int(height * along);
            QVERIFY2(strongest(0, y, 1, 0) >= 3.0, "left");
            QVERIFY2(strongest(width - 1, y, -1, 0) >= 3.0, "right");
            QVERIFY2(strongest(x, 0, 0, 1) >= 3.0, "top");
            QVERIFY2(strongest(x, height - 1, 0, -1) >= 3.0, "bottom");
        }
    }

    // The selection shows whether the list has the focus: navy with it, the
    // focus colour without; both readable and apart from the other rows.
    void listSelectionShowsTheFocus() {
        WindowFixture f;
        f.WriteDefaultRegister({{"Berg", "Anna"}, {"Ek", "Bo"}});
        frmAdr& w = f.Start();
        const QPalette p = w.AdressLista->palette();
        const QColor focused = p.color(QPalette::Active, QPalette::Highlight);
        const QColor unfocused = p.color(QPalette::Inactive, QPalette::Highlight);
        const QColor row = p.color(QPalette::Base);
        QVERIFY(Contrast(focused, unfocused) >= 3.0);
        QVERIFY(Contrast(focused, row) >= 3.0);
        QVERIFY(Contrast(p.color(QPalette::Active, QPalette::HighlightedText), focused) >= 4.5);
        QVERIFY(Contrast(p.color(QPalette::Inactive, QPalette::HighlightedText), unfocused) >= 4.5);

        // And the list paints them so.
        const QRect first = w.AdressLista->visualRect(w.AdressLista->model()->index(0, 0));
        // (The style shades the selection a little: near the colour is enough.)
        const QPoint inFirst(first.left() + 2, first.center().y());
        const auto paintedIn = [&] {
            return w.AdressLista->viewport()->grab().toImage().pixelColor(inFirst);
        };
        w.AdressLista->setFocus();
        QVERIFY2(Contrast(paintedIn(), focused) < 1.1, qPrintable(paintedIn().name()));
        w.SearchText->setFocus();
        QVERIFY2(Contrast(paintedIn(), unfocused) < 1.1, qPrintable(paintedIn().name()));
    }

    // With a dark desktop theme the window keeps the light system colours
    // beside its own fixed ones, so its texts stay readable.
    void readableInADarkTheme_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("text");       // QPalette::ColorRole
        QTest::addColumn<QString>("behind"); // whose Window colour lies behind the text
        const int windowText = QPalette::WindowText;
        const int buttonText = QPalette::ButtonText;
        QTest::newRow("EfterNamn label on its frame") << "Label2" << windowText << "Frame2";
        QTest::newRow("Anteckningar label on its frame") << "Label9" << windowText << "Frame2";
        QTest::newRow("Sök Namn caption on its frame") << "Frame1" << windowText << "Frame1";
        QTest::newRow("Ny Post") << "AddButton" << buttonText << "";
        QTest::newRow("Ta Bort") << "DeleteButton" << buttonText << "";
        QTest::newRow("menu bar") << "" << windowText << "";
    }

    void readableInADarkTheme() {
        QFETCH(QString, control);
        QFETCH(int, text);
        QFETCH(QString, behind);
        const QPalette desktop = QApplication::palette();
        QApplication::setPalette(DarkPalette());
        WindowFixture f;
        frmAdr& w = f.Start();
        QWidget* fore = control.isEmpty() ? w.menuBar() : ControlNamed(w, control);
        const QColor foreground = fore->palette().color(QPalette::ColorRole(text));
        QColor background;
        if (text == QPalette::ButtonText)
            background = fore->palette().color(QPalette::Button);
        else
            background = (behind.isEmpty() ? fore : ControlNamed(w, behind))
                             ->palette()
                             .color(QPalette::Window);
        QApplication::setPalette(desktop);
        QVERIFY2(Contrast(foreground, background) >= 4.5,
                 qPrintable(foreground.name() + QStringLiteral(" on ") + background.name()));
        // The frames and buttons are the light system face.
        QVERIFY2(background.lightness() > 200, qPrintable(background.name()));
    }

    // The window's icon is drawn large too, not blown up from 32 pixels.
    void windowIconHasLargeSizes() {
        WindowFixture f;
        frmAdr& w = f.Start();
        const QList<QSize> sizes = w.windowIcon().availableSizes();
        QVERIFY(sizes.contains(QSize(32, 32)));
        QVERIFY(sizes.contains(QSize(256, 256)));
        QCOMPARE(w.windowIcon().pixmap(QSize(256, 256), 1.0).size(), QSize(256, 256));
    }

    // Each border line of the comments box is drawn, at the scale the suite
    // runs at: its outer two device pixels hold a line darker than the box.
    void commentsBoxKeepsItsBorders() {
        WindowFixture f;
        frmAdr& w = f.Start();
        const QImage image = w.CommentsBox->grab().toImage();
        const int width = image.width();
        const int height = image.height();
        const int box = qGray(frmAdr::BoxBackColor.rgb());
        const auto isLine = [&](int x, int y) { return qGray(image.pixel(x, y)) < box - 20; };
        for (const double along : {0.25, 0.5, 0.75}) {
            const int x = int(width * along);
            const int y = int(height * along);
            QVERIFY2(isLine(0, y) || isLine(1, y), "left");
            QVERIFY2(isLine(width - 1, y) || isLine(width - 2, y), "right");
            QVERIFY2(isLine(x, 0) || isLine(x, 1), "top");
            QVERIFY2(isLine(x, height - 1) || isLine(x, height - 2), "bottom");
        }
    }
};

QTEST_MAIN(TestLook)
#include "test_look.moc"
