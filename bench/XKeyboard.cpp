/*
 * Sends characters and single keys to the X server as XTEST key events. The constructor resolves
 * each requested character once into a keycode and a Shift flag, binding what the layout lacks to
 * empty keycodes; Type then only looks in that table, while Key resolves its keysym at the call.
 * Both end in Press, which queues the events on the display. The destructor uses the same display,
 * so the connection must outlive this object.
 */
#include "bench/XKeyboard.h"

#include "bench/XWatch.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <X11/keysymdef.h>

// U+00C5 (Å) lies in the second range and gives 0xC5; U+20AC (the euro sign) lies outside both and
// gives 0x010020AC.
KeySym KeysymOf(QChar c) {
    const char16_t u = c.unicode();
    if ((u >= 0x20 && u <= 0x7e) || (u >= 0xa0 && u <= 0xff))
        return KeySym(u);
    return KeySym(0x01000000 | u);
}

XKeyboard::XKeyboard(Display* display, const QString& chars) : m_display(display) {
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(m_display, &event, &error, &major, &minor))
        Fail("the X server lacks the XTEST extension");
    m_shift = XKeysymToKeycode(m_display, XK_Shift_L);
    if (m_shift == 0)
        Fail("the keyboard layout has no Shift key");

    int minCode = 0, maxCode = 0;
    XDisplayKeycodes(m_display, &minCode, &maxCode);
    int perCode = 0;
    KeySym* map = XGetKeyboardMapping(m_display, KeyCode(minCode), maxCode - minCode + 1, &perCode);
    std::vector<KeyCode> empty;
    // The map is flat, with perCode keysyms for each keycode from minCode on: with minCode 8 and
    // perCode 7, those of keycode 10 start at index 14. A keycode is empty only if all its keysyms
    // are NoSymbol.
    for (int code = minCode; code <= maxCode; ++code) {
        bool none = true;
        for (int i = 0; i < perCode; ++i)
            none = none && map[(code - minCode) * perCode + i] == NoSymbol;
        if (none)
            empty.push_back(KeyCode(code));
    }
    XFree(map);

    for (const QChar c : chars) {
        // A repeated character keeps its first stroke and uses up no further keycode.
        if (m_strokes.count(c.unicode()))
            continue;
        Stroke stroke;
        if (!Find(KeysymOf(c), stroke)) {
            if (empty.empty())
                Fail("no empty keycode left to bind " + QString(c).toStdString() + " to");
            // Both cases on one key, as the layout's letters are: the server
            // gives the key the alphabetic type, so Shift selects the capital.
            KeySym pair[2] = {KeysymOf(c.toLower()), KeysymOf(c.toUpper())};
            XChangeKeyboardMapping(m_display, empty.back(), 2, pair, 1);
            // Waits until the server has handled the change, because Find looks the new key up
            // again just below.
            XSync(m_display, False);
            m_bound.push_back(empty.back());
            empty.pop_back();
            m_boundChars += c;
            if (!Find(KeysymOf(c), stroke))
                Fail("the server did not take the key bound to " + QString(c).toStdString());
        }
        m_strokes[c.unicode()] = stroke;
    }
}

XKeyboard::~XKeyboard() {
    for (const KeyCode code : m_bound) {
        KeySym none[2] = {NoSymbol, NoSymbol};
        XChangeKeyboardMapping(m_display, code, 2, none, 1);
    }
    XSync(m_display, False);
}

// Searches the first group only and stops at the first match; stroke is left as it was when
// nothing matches.
bool XKeyboard::Find(KeySym keysym, Stroke& stroke) const {
    int minCode = 0, maxCode = 0;
    XDisplayKeycodes(m_display, &minCode, &maxCode);
    // The plain level of every key first, so that a character on two keys
    // is typed without Shift; the keypad's second level needs Num Lock, not
    // Shift, and is passed over.
    for (int level = 0; level < 2; ++level) {
        for (int code = minCode; code <= maxCode; ++code) {
            if (level == 1 && IsKeypadKey(XkbKeycodeToKeysym(m_display, KeyCode(code), 0, 0)))
                continue;
            if (XkbKeycodeToKeysym(m_display, KeyCode(code), 0, level) == keysym) {
                stroke.code = KeyCode(code);
                stroke.shift = level == 1;
                return true;
            }
        }
    }
    return false;
}

// Shift goes down before the key and up after it, so that it is not left held for the next stroke.
// CurrentTime is 0 and stands here for a delay of no milliseconds.
void XKeyboard::Press(const Stroke& stroke) {
    if (stroke.shift)
        XTestFakeKeyEvent(m_display, m_shift, True, CurrentTime);
    XTestFakeKeyEvent(m_display, stroke.code, True, CurrentTime);
    XTestFakeKeyEvent(m_display, stroke.code, False, CurrentTime);
    if (stroke.shift)
        XTestFakeKeyEvent(m_display, m_shift, False, CurrentTime);
}

// Only characters given to the constructor can be typed; any other ends the program.
void XKeyboard::Type(QChar c) {
    const auto it = m_strokes.find(c.unicode());
    if (it == m_strokes.end())
        Fail("no key for " + QString(c).toStdString());
    Press(it->second);
}

// The keycode lookup does not tell which level holds keysym, so the caller decides on Shift.
void XKeyboard::Key(KeySym keysym, bool shift) {
    Stroke stroke;
    stroke.code = XKeysymToKeycode(m_display, keysym);
    if (stroke.code == 0)
        Fail(std::string("the keyboard layout has no key ") + XKeysymToString(keysym));
    stroke.shift = shift;
    Press(stroke);
}
