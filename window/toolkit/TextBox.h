#pragma once

#include <QColor>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>

// A control that takes typed characters: the window's key preview hands each
// one to KeyPress after the window's own handler. The handler may replace the
// Windows-1252 code or set it to 0 to discard the character.
class KeyPressTarget {
public:
    virtual ~KeyPressTarget() = default;
    std::function<void(int& keyAscii)> KeyPress;
};

class TypingLimit;

// What a text becomes where it is kept: the characters the store cannot hold
// replaced. The boxes take the user's text in that form, so that what they
// show is what would be stored; the window says what its store holds.
using StoredForm = QString (*)(QStringView text);

// A single-line text box. Its maximum length limits what the user types or
// pastes, never text the program sets; what the user types or pastes enters
// in its stored form, when the box has one.
class TextBox : public QLineEdit, public KeyPressTarget {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent);

    QString Text() const { return text(); }
    // Program text: taken whole, whatever the limit, and shown from its
    // start. Raises Change when the text differs from what the box holds.
    void SetText(const QString& text);

    void SetMaxLength(int maxLength); // 0: no limit
    int MaxLength() const;
    void SetStoredForm(StoredForm form);

    void SetBackColor(const QColor& color);
    QColor BackColor() const;

    QString Tag;

signals:
    void Change();
    void GotFocus();
    void LostFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void StopAwaitingLeave();

    TypingLimit* m_limit;
    QMetaObject::Connection m_awaitingLeave; // while the focus is away but not on another control
};

// The multi-line comments box. It holds line breaks as CR LF pairs, as the
// comments file stores them (Qt's editor holds LF). Pasted text enters in its
// stored form, when the box has one.
class CommentBox : public QPlainTextEdit, public KeyPressTarget {
    Q_OBJECT
public:
    explicit CommentBox(QWidget* parent);

    QString Text() const;
    void SetText(const QString& text);
    void SetStoredForm(StoredForm form) { m_storedForm = form; }

    void SetBackColor(const QColor& color);
    QColor BackColor() const;

    // The box's border, for the widget that draws it again above the
    // viewport and scroll bar (see TextBox.cpp).
    void PaintFrame(QPainter& painter) { drawFrame(&painter); }

signals:
    void Change();

protected:
    void insertFromMimeData(const QMimeData* source) override;

private:
    StoredForm m_storedForm = nullptr;
};

// Focus changes that only come from another window, a popup menu or the menu
// bar are not the user moving between controls.
bool IsControlFocusChange(Qt::FocusReason reason);
