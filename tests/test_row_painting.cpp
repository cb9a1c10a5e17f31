// The list paints its rows itself, laying each text out once. What it paints
// must be what the style's own item painting paints, pixel for pixel: the
// same list is grabbed painted both ways, in each state a row can be in.
#include "window/toolkit/ListBox.h"

#include <QApplication>
#include <QImage>
#include <QStyledItemDelegate>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The style's own item painting: a delegate of another class, which the list
// leaves to paint its rows.
class StyleDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
};

} // namespace

// Each data row puts a ListBox in a small window, brings it into one state of width, selection,
// focus, enabling and direction, and grabs its viewport twice. The first grab shows the painting
// the list starts with, the second the same list after a StyleDelegate has replaced its delegate.
// Since nothing else changes between the grabs, a differing pixel comes from the row painting, and
// both images are then saved for inspection.
class TestRowPainting : public QObject {
    Q_OBJECT
private slots:
    // Set before a list is created, so the order of the rows does not depend on the machine's
    // locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden)); }

    void paintsAsTheStyle_data() {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("selected"); // -1: none
        QTest::addColumn<bool>("focus");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("rightToLeft");
        const QStringList names{
            "Andersson, Anna",        "Berg, Östen",     "Élise, Ça", "Ärlig, Åsa",
            "Wiśniewska, Małgorzata", "Ångström, Ægir ß"};
        const QStringList odd{QString(), "Trailing, space ", "Line\nbreak, Inside",
                              "Tab\tinside, Name",
                              "Mycket långt efternamn som inte får plats, Förnamn Förnamn"};
        QTest::newRow("plain rows") << names << 220 << -1 << false << true << false;
        QTest::newRow("selected, focused") << names << 220 << 2 << true << true << false;
        QTest::newRow("selected, focus elsewhere") << names << 220 << 2 << false << true << false;
        QTest::newRow("narrow: texts elided") << names << 70 << 1 << true << true << false;
        QTest::newRow("disabled") << names << 220 << 3 << false << false << false;
        // Five texts, so index 4 is the last row.
        QTest::newRow("empty, spaces, breaks, long") << odd << 160 << 4 << true << true << false;
        QTest::newRow("right to left") << names << 120 << 0 << true << true << true;
    }
    void paintsAsTheStyle() {
        QFETCH(QStringList, texts);
        QFETCH(int, width);
        QFETCH(int, selected);
        QFETCH(bool, focus);
        QFETCH(bool, enabled);
        QFETCH(bool, rightToLeft);

        // On the stack, so its children go with it even when a failed check returns early.
        QWidget window;
        window.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        auto* layout = new QVBoxLayout(&window);
        auto* list = new ListBox(&window);
        // Takes the focus where the list must not have it, while the window itself stays active.
        auto* other = new QWidget(&window);
        other->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(list);
        layout->addWidget(other);
        // The window's own selection colours differ with and without the focus.
        QPalette palette = list->palette();
        // The two highlights are far apart, so painting with the wrong colour group shows in the
        // comparison.
        palette.setColor(QPalette::Active, QPalette::Highlight, QColor(0, 0, 128));
        palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(166, 202, 240));
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
        list->setPalette(palette);
        for (const QString& t : texts)
            list->AddItem(t);
        // This is the window's width; the layout's margins leave the list less.
        window.resize(width, 200);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Done once the list is filled: the index counts rows in the list's order, not that of the
        // texts. With -1 no row is selected here.
        if (selected >= 0)
            list->SetListIndex(list->ListCount() > selected ? selected : 0);
        (focus ? static_cast<QWidget*>(list) : other)->setFocus();
        list->setEnabled(enabled);
        // Delivers what the changes of focus and state have queued, so both grabs see the same
        // settled list.
        QCoreApplication::processEvents();

        const QImage own = list->viewport()->grab().toImage();
        auto* styles = new StyleDelegate(list);
        // The view does not own its delegate; the list as parent deletes it.
        list->setItemDelegate(styles);
        const QImage style = list->viewport()->grab().toImage();

        QCOMPARE(own.size(), style.size());
        if (own != style) {
            // The names are fixed, so a later failing row overwrites these images.
            own.save(QDir::temp().filePath("row-painting-own.png"));
            style.save(QDir::temp().filePath("row-painting-style.png"));
            QFAIL("the list's rows differ from the style's painting (images in the temp folder)");
        }
    }
};

QTEST_MAIN(TestRowPainting)
#include "test_row_painting.moc"
