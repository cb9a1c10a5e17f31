#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

// Key preview for one window: every typed character meant for a control of
// the window reaches the window's handler first, then the focused control's
// own KeyPress, as a Windows-1252 code (1-255; "?" for characters the code
// page cannot hold). Either may replace the code, or set it to 0 so that the
// control never sees the character.
//
// A typed character is a key press or input-method commit that produces one
// printable character, or Backspace (8), Enter (13) or Esc (27). Keys with Ctrl
// (but not AltGr), Meta or Alt are commands, not characters: Alt with a letter
// is an access key, and when no control takes it the letter is dropped rather
// than typed.
class KeyPreview final : public QObject {
public:
    using Handler = std::function<void(int& keyAscii)>;

    KeyPreview(QWidget* window, Handler handler);
    ~KeyPreview() override;

    // The code a key press types, or 0 when it types no character.
    static int TypedCode(const QString& text, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool forThisWindow(QObject* receiver) const;
    int filterCode(QWidget* target, int code) const;
    bool filterKey(QWidget* target, class QKeyEvent* event);
    bool filterInputMethod(QWidget* target, class QInputMethodEvent* event);

    QPointer<QWidget> m_window;
    Handler m_handler;
    bool m_resending = false;
};
