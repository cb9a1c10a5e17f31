#pragma once

// Keys typed at the X server with XTEST, so that they reach the program as a
// keyboard's do: through the server's keyboard layout, the focus window and
// the toolkit's own key handling.

#include <QString>

// After every Qt header: Xlib's macros (Bool, Status) break Qt's.
#include <X11/Xlib.h>

#include <map>
#include <vector>

class XKeyboard {
public:
    // Makes every character of chars typeable: found on the server's layout
    // (plain or with Shift), or else bound with its other case to a keycode
    // the layout leaves empty. Bind before starting the programs that are
    // typed into, so that they read the final layout when they start.
    XKeyboard(Display* display, const QString& chars);
    // Gives the bound keycodes back.
    ~XKeyboard();
    XKeyboard(const XKeyboard&) = delete;
    XKeyboard& operator=(const XKeyboard&) = delete;

    // Presses and releases the key that types c, Shift around it when needed.
    // Not flushed.
    void Type(QChar c);
    // Presses and releases the key of keysym (Tab, BackSpace), with Shift
    // held when shift. Not flushed.
    void Key(KeySym keysym, bool shift = false);

    // The characters that were bound to empty keycodes.
    QString Bound() const { return m_boundChars; }

private:
    struct Stroke {
        KeyCode code = 0;
        bool shift = false;
    };
    bool Find(KeySym keysym, Stroke& stroke) const;
    void Press(const Stroke& stroke);

    Display* m_display;
    KeyCode m_shift = 0;
    std::map<char16_t, Stroke> m_strokes;
    std::vector<KeyCode> m_bound;
    QString m_boundChars;
};

// The keysym of a character of the Basic Multilingual Plane: Latin-1's are
// its code points, the others Unicode keysyms.
KeySym KeysymOf(QChar c);
