// Text box frames and scroll bars are copied from images the style drew
// before. Each must look exactly as the style draws it: the same widget is
// grabbed with the caching style, twice (drawn, then copied), and with the
// application's style, in the states and sizes that matter.
#include "window/toolkit/CachingStyle.h"
#include "window/toolkit/TextBox.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The widget grabbed with the caching style, drawn and then copied, and with
// the application's own style; the first difference named.
QString Differences(QWidget* widget) {
    widget->setStyle(CachingStyle::Instance());
    const QImage drawn = widget->grab().toImage();
    const QImage copied = widget->grab().toImage();
    widget->setStyle(QApplication::style());
    const QImage style = widget->grab().toImage();
    widget->setStyle(CachingStyle::Instance());
    if (drawn != style)
        return QStringLiteral("drawn through the cache differs from the style");
    if (copied != style)
        return QStringLiteral("copied from the cache differs from the style");
    return {};
}

} // namespace

class TestCachingStyle : public QObject {
    Q_OBJECT
private slots:
    void textBoxFrame_data() {
        QTest::addColumn<bool>("focus");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QColor>("back");
        QTest::addColumn<int>("width");
        QTest::newRow("plain") << false << true << QColor(Qt::white) << 120;
        QTest::newRow("focused, the focus colour") << true << true << QColor(255, 255, 192) << 120;
        QTest::newRow("disabled") << false << false << QColor(Qt::white) << 120;
        QTest::newRow("narrow") << true << true << QColor(Qt::white) << 9;
        QTest::newRow("wide") << false << true << QColor(192, 255, 255) << 400;
    }
    void textBoxFrame() {
        QFETCH(bool, focus);
        QFETCH(bool, enabled);
        QFETCH(QColor, back);
        QFETCH(int, width);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* box = new TextBox(&window);
        auto* other = new TextBox(&window);
        layout->addWidget(box);
        layout->addWidget(other);
        box->SetText(QStringLiteral("Åström, Ægir"));
        box->SetBackColor(back);
        box->setFixedWidth(width);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        (focus ? box : other)->setFocus();
        box->setEnabled(enabled);
        QCoreApplication::processEvents();
        QString difference = Differences(box);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // The same box, its palette unchanged, in the other states: an image
        // of one state must not stand in for another.
        box->setEnabled(!enabled);
        difference = Differences(box);
        QVERIFY2(difference.isEmpty(), qPrintable("state changed: " + difference));
        box->setEnabled(enabled);
        (focus ? other : box)->setFocus();
        difference = Differences(box);
        QVERIFY2(difference.isEmpty(), qPrintable("focus moved: " + difference));
    }

    void scrollBar_data() {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("at the top") << Qt::Vertical << 0 << 300 << true;
        QTest::newRow("one step down") << Qt::Vertical << 1 << 300 << true;
        QTest::newRow("in the middle") << Qt::Vertical << 16000 << 300 << true;
        QTest::newRow("at the end") << Qt::Vertical << 32767 << 300 << true;
        QTest::newRow("short bar") << Qt::Vertical << 200 << 40 << true;
        QTest::newRow("disabled") << Qt::Vertical << 200 << 300 << false;
        QTest::newRow("horizontal") << Qt::Horizontal << 9000 << 200 << true;
    }
    void scrollBar() {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(int, value);
        QFETCH(int, length);
        QFETCH(bool, enabled);
        QScrollBar bar(orientation);
        bar.setRange(0, 32767);
        bar.setPageStep(24);
        bar.resize(orientation == Qt::Vertical ? QSize(16, length) : QSize(length, 16));
        bar.setEnabled(enabled);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // The image is made at one place of the slider and then used at
        // another.
        bar.setStyle(CachingStyle::Instance());
        bar.setValue(value == 0 ? 32767 : 0);
        (void)bar.grab();
        bar.setValue(value);
        const QString difference = Differences(&bar);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
};

QTEST_MAIN(TestCachingStyle)
#include "test_caching_style.moc"
