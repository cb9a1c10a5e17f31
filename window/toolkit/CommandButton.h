#pragma once

#include <QPushButton>

// A push button whose access key (the letter after "&" in its caption)
// clicks it at once. Qt answers an access key with animateClick(), which
// shows the button pressed and clicks it 100 ms later: the command and its
// repaint would wait for that. Everything else is QPushButton's own: a hidden
// or disabled button's access key does nothing, and two controls sharing one
// letter still take the focus in turn.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(const QString& caption, QWidget* parent);

protected:
    bool event(QEvent* event) override;
};
