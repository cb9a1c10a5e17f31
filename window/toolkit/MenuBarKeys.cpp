#include "window/toolkit/MenuBarKeys.h"

#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleOptionMenuItem>

namespace {

// Some styles (Fusion among them) draw a menu bar item as active only while
// its menu is open, so the keyboard's active item looks like any other. The
// menu bar holds the focus exactly while the keyboard drives it: its active
// item is then drawn as an open one is.
class KeyboardActiveItemStyle final : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element == CE_MenuBarItem && item && (item->state & State_Selected) && widget &&
            widget->hasFocus()) {
            QStyleOptionMenuItem active(*item);
            active.state |= State_Sunken;
            QProxyStyle::drawControl(element, &active, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

} // namespace

void GiveMenuBarKeys(QMenuBar* bar, QMenu* first) {
    auto* style = new KeyboardActiveItemStyle;
    style->setParent(bar);
    bar->setStyle(style);

    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), bar->window());
    QObject::connect(f10, &QShortcut::activated, bar, [bar, first] {
        QAction* item = first->menuAction();
        if (item->isEnabled() && item->isVisible())
            bar->setActiveAction(item);
    });
}
