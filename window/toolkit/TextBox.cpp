#include "window/toolkit/TextBox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QValidator>

#include <cmath>

// Accepts a user's edit when the new text is within the limit or no longer
// than the text it replaces (so deleting from an over-long program text
// works), and puts it in its stored form. Text set by the program passes
// untouched.
class TypingLimit final : public QValidator {
public:
    explicit TypingLimit(QLineEdit* box) : QValidator(box) {
        connect(box, &QLineEdit::textChanged, this, [this](const QString& t) { m_previous = t; });
    }

    int maxLength = 0;
    StoredForm storedForm = nullptr;
    bool programIsSetting = false;

    State validate(QString& input, int& pos) const override {
        if (programIsSetting)
            return Acceptable;
        const QString stored = storedForm ? storedForm(input) : input;
        if (stored != input) {
            // A surrogate pair can shrink to one character: keep the cursor
            // on the same character.
            pos -= int(input.size() - stored.size());
            pos = qBound(0, pos, int(stored.size()));
            input = stored;
        }
        if (maxLength > 0 && input.size() > maxLength && input.size() > m_previous.size())
            return Invalid;
        return Acceptable;
    }

private:
    QString m_previous;
};

bool IsControlFocusChange(Qt::FocusReason reason) {
    // The menu bar takes the focus when Esc closes a menu opened from it, and
    // while Alt alone has put it in keyboard mode; it hands the focus back the
    // same way.
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
           reason != Qt::MenuBarFocusReason;
}

TextBox::TextBox(QWidget* parent) : QLineEdit(parent), m_limit(new TypingLimit(this)) {
    setValidator(m_limit);
    connect(this, &QLineEdit::textChanged, this, &TextBox::Change);
}

void TextBox::SetText(const QString& text) {
    // The same text again would change nothing but move the cursor to the
    // end and back, and repaint the box for it (an empty field shown for
    // record after record).
    if (text == this->text() && cursorPosition() == 0 && !hasSelectedText() && !isUndoAvailable() &&
        !isRedoAvailable())
        return;
    m_limit->programIsSetting = true;
    setText(text);
    m_limit->programIsSetting = false;
    // Shown from its start, as a text longer than the box should be: the
    // cursor left at the end would show only the end, cut without a sign.
    setCursorPosition(0);
}

void TextBox::SetMaxLength(int maxLength) {
    m_limit->maxLength = maxLength;
}
int TextBox::MaxLength() const {
    return m_limit->maxLength;
}

void TextBox::SetStoredForm(StoredForm form) {
    m_limit->storedForm = form;
}

void TextBox::SetBackColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

QColor TextBox::BackColor() const {
    return palette().color(QPalette::Base);
}

void TextBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    StopAwaitingLeave();
    if (IsControlFocusChange(event->reason()))
        emit GotFocus();
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (IsControlFocusChange(event->reason())) {
        emit LostFocus();
        return;
    }
    // A menu, the menu bar or another window has the focus for now. Most
    // hand it back; where the focus goes on to another control of this
    // window instead (a click on the list while the menu bar is in keyboard
    // mode, or a command that moved the focus while a dialog was up), the box
    // has been left after all.
    StopAwaitingLeave();
    m_awaitingLeave =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (!now || now == this || now->window() != window() || qobject_cast<QMenuBar*>(now) ||
                qobject_cast<QMenu*>(now))
                return;
            StopAwaitingLeave();
            emit LostFocus();
        });
}

void TextBox::StopAwaitingLeave() {
    if (m_awaitingLeave)
        disconnect(m_awaitingLeave);
    m_awaitingLeave = {};
}

namespace {

// Qt's document separates paragraphs with U+2029 and Shift+Enter makes a
// U+2028 line separator: both are a line break in the comments file.
QString ToCrLf(const QString& raw) {
    QString out;
    out.reserve(raw.size());
    for (const QChar c : raw) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == u'\n')
            out += QStringLiteral("\r\n");
        else
            out += c;
    }
    return out;
}

} // namespace

namespace {

// At a fractional scale (1.5) the viewport and the scroll bar, rounded out to
// whole device pixels, cover the right and bottom lines of the box's border.
// This draws the border again, above them; it takes no input and no focus.
class BorderAbove final : public QWidget {
public:
    explicit BorderAbove(CommentBox* box) : QWidget(box), m_box(box) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        box->installEventFilter(this);
        setGeometry(box->rect());
        raise();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The scroll area lays out and raises its scroll bars as it is shown
        // and resized: this stays above them.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
            event->type() == QEvent::LayoutRequest) {
            setGeometry(m_box->rect());
            raise();
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override {
        const qreal ratio = devicePixelRatioF();
        if (ratio == std::floor(ratio))
            return; // whole device pixels: the border is not covered
        QPainter painter(this);
        m_box->PaintFrame(painter);
    }

private:
    CommentBox* m_box;
};

} // namespace

CommentBox::CommentBox(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    new BorderAbove(this);
    connect(this, &QPlainTextEdit::textChanged, this, &CommentBox::Change);
}

QString CommentBox::Text() const {
    // toRawText, not toPlainText: the latter turns no-break spaces into
    // spaces, which would change the stored bytes.
    return ToCrLf(document()->toRawText());
}

void CommentBox::SetText(const QString& text) {
    QString lf = text;
    lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (lf == document()->toRawText().replace(QChar::ParagraphSeparator, u'\n'))
        return;
    setPlainText(lf);
}

void CommentBox::SetBackColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

QColor CommentBox::BackColor() const {
    return palette().color(QPalette::Base);
}

void CommentBox::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText())
        return;
    insertPlainText(m_storedForm ? m_storedForm(source->text()) : source->text());
}
