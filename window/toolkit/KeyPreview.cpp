#include "window/toolkit/KeyPreview.h"

// The window's key handlers take each typed character as an 8-bit code of
// the Windows-1252 code page (the town box's capitals are codes 192-222): the
// key preview must turn characters into those codes and back, and takes the
// one table of the code page there is, the register's.
#include "register/Cp1252.h"
#include "window/toolkit/TextBox.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenuBar>

namespace {

bool IsAccessKeyChord(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier);
}

// The one code point of text, or 0 when it holds none or more than one.
char32_t SingleCodePoint(const QString& text) {
    if (text.size() == 1)
        return text[0].unicode();
    if (text.size() == 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[0], text[1]);
    return 0;
}

int CodeOf(char32_t cp) {
    if (cp == 8 || cp == 13 || cp == 27)
        return int(cp);
    if (cp < 32 || cp == 127 || (cp >= 0x80 && cp < 0xA0))
        return 0;
    return UnicodeToCp1252(cp);
}

} // namespace

KeyPreview::KeyPreview(QWidget* window, Handler handler)
    : QObject(window), m_window(window), m_handler(std::move(handler)) {
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() {
    qApp->removeEventFilter(this);
}

int KeyPreview::TypedCode(const QString& text, Qt::KeyboardModifiers modifiers) {
    // Ctrl+Alt is AltGr on some keyboards and types characters.
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    if ((ctrl && !alt) || (alt && !ctrl) || (modifiers & Qt::MetaModifier))
        return 0;
    return CodeOf(SingleCodePoint(text));
}

bool KeyPreview::forThisWindow(QObject* receiver) const {
    // Keys reach the filter more than once (the platform window, then parents
    // for keys a control ignores): only the delivery to the focused control counts.
    QWidget* focus = QApplication::focusWidget();
    // The menu bar in keyboard mode (after Alt alone, or F10) holds the focus
    // and its keys are the menu's: Esc leaves it, Enter opens a menu. They are
    // not typed characters, and an open menu is a window of its own.
    if (qobject_cast<QMenuBar*>(focus))
        return false;
    return m_window && focus && receiver == focus && focus->window() == m_window;
}

int KeyPreview::filterCode(QWidget* target, int code) const {
    m_handler(code);
    if (code != 0) {
        if (auto* own = dynamic_cast<KeyPressTarget*>(target); own && own->KeyPress)
            own->KeyPress(code);
    }
    return code;
}

bool KeyPreview::eventFilter(QObject* receiver, QEvent* event) {
    if (m_resending)
        return false;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::InputMethod)
        return false;
    if (!forThisWindow(receiver))
        return false;
    auto* target = static_cast<QWidget*>(receiver);
    if (event->type() == QEvent::KeyPress)
        return filterKey(target, static_cast<QKeyEvent*>(event));
    return filterInputMethod(target, static_cast<QInputMethodEvent*>(event));
}

bool KeyPreview::filterKey(QWidget* target, QKeyEvent* event) {
    if (IsAccessKeyChord(event->modifiers()))
        return !event->text().isEmpty(); // an access key nobody took types nothing
    const int typed = TypedCode(event->text(), event->modifiers());
    if (typed == 0)
        return false;
    const int code = filterCode(target, typed);
    if (code == 0)
        return true;
    const QString text(Cp1252ToUnicode(static_cast<unsigned char>(code)));
    if (text == event->text())
        return false;
    QKeyEvent replaced(QEvent::KeyPress, event->key(), event->modifiers(), text,
                       event->isAutoRepeat(), ushort(event->count()));
    m_resending = true;
    QApplication::sendEvent(target, &replaced);
    m_resending = false;
    return true;
}

bool KeyPreview::filterInputMethod(QWidget* target, QInputMethodEvent* event) {
    // Dead keys and compose sequences arrive as a commit, never as key presses.
    const QString& commit = event->commitString();
    if (commit.isEmpty())
        return false;
    QString kept;
    for (qsizetype i = 0; i < commit.size(); ++i) {
        QString one(commit[i]);
        if (commit[i].isHighSurrogate() && i + 1 < commit.size())
            one += commit[++i];
        const int typed = CodeOf(SingleCodePoint(one));
        if (typed == 0) {
            kept += one;
            continue;
        }
        const int code = filterCode(target, typed);
        if (code != 0)
            kept += Cp1252ToUnicode(static_cast<unsigned char>(code));
    }
    if (kept == commit)
        return false;
    QInputMethodEvent replaced(event->preeditString(), event->attributes());
    replaced.setCommitString(kept, event->replacementStart(), event->replacementLength());
    m_resending = true;
    QApplication::sendEvent(target, &replaced);
    m_resending = false;
    return true;
}
