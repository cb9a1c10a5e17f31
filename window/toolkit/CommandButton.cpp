#include "window/toolkit/CommandButton.h"

#include <QShortcutEvent>

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

bool CommandButton::event(QEvent* event) {
    // The only shortcut the button itself owns is its access key; the cancel
    // button's Esc is a QShortcut of its own and does not arrive here.
    if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        click(); // does nothing while the button is disabled
        return true;
    }
    return QPushButton::event(event);
}
