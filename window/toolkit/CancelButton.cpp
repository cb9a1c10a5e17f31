/*
 * Ties Esc to a button through a window-wide shortcut that the button owns, so both are destroyed
 * together.
 */
#include "window/toolkit/CancelButton.h"

#include <QPushButton>
#include <QShortcut>

void MakeCancelButton(QPushButton* button) {
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), button);
    esc->setContext(Qt::WindowShortcut);
    QObject::connect(esc, &QShortcut::activated, button, [button] {
        if (button->isVisible() && button->isEnabled())
            button->click();
    });
}
