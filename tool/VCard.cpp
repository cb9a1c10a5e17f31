/*
 * Reads vCard text into cards of properties, and writes escaped, folded content lines. Reading
 * first joins folded lines, then walks them with one piece of state, whether a card is open, and
 * stops at the first fault with its line number. Property values are kept escaped, so that a
 * caller can split a structured value before its parts are unescaped. Writing goes the other way:
 * EscapeText makes the value, then the content line functions fold it and append it to the
 * caller's buffer.
 */
#include "tool/VCard.h"

#include "tool/Messages.h"

#include <QVarLengthArray>

#include <cstring>

namespace {

constexpr qsizetype FoldOctets = 75;

// Tab is let through. A CR that is left inside a line, not directly before its LF, counts as a
// control.
bool IsControl(QChar c) {
    return (c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F;
}

bool IsNameChar(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
           c == u'-';
}

// The line number is that of the first physical line, so a fault in a folded property points to
// where the property begins.
struct LogicalLine {
    QString text;
    int line = 0;
};

// Physical lines joined where the next one begins with a space or a tab.
QList<LogicalLine> Unfold(QStringView text) {
    QList<LogicalLine> lines;
    qsizetype i = 0;
    int number = 0;
    const qsizetype n = text.size();
    while (i < n) {
        qsizetype end = text.indexOf(u'\n', i);
        if (end < 0)
            end = n;
        qsizetype stop = end;
        if (stop > i && text[stop - 1] == u'\r')
            --stop;
        ++number;
        const QStringView physical = text.sliced(i, stop - i);
        // A space or tab on the very first line has nothing to continue, so that line is kept as
        // its own. Only the one leading character is dropped; further spaces belong to the text.
        if (!physical.isEmpty() && (physical[0] == u' ' || physical[0] == u'\t') &&
            !lines.isEmpty())
            lines.last().text += physical.sliced(1);
        else
            lines.append({physical.toString(), number});
        i = end + 1;
    }
    return lines;
}

} // namespace

std::variant<QList<VCardCard>, ReadFault> ParseVCards(QStringView text) {
    QList<VCardCard> cards;
    bool inCard = false;
    for (const LogicalLine& logical : Unfold(text)) {
        const QString& line = logical.text;
        if (line.trimmed().isEmpty())
            continue;
        // The name runs to the first ";" or ":"; a group before it ends in ".".
        qsizetype nameEnd = 0;
        while (nameEnd < line.size() && line[nameEnd] != u';' && line[nameEnd] != u':')
            ++nameEnd;
        QStringView name = QStringView(line).first(nameEnd);
        // With "item1.EMAIL" the name becomes "EMAIL"; a name that is only a group, such as
        // "item1.", is left empty and refused below.
        if (const qsizetype dot = name.lastIndexOf(u'.'); dot >= 0)
            name = name.sliced(dot + 1);
        if (name.isEmpty() || !std::all_of(name.begin(), name.end(), IsNameChar))
            return ReadFault{logical.line, Msg::VCardBadName()};
        // Parameters run to the first ":" outside double quotes.
        qsizetype colon = nameEnd;
        bool quoted = false;
        // In TEL;TYPE="a:b":123 the colon inside the quotes is passed over and the value is 123. A
        // quote that is never closed runs to the end of the line and is reported as a missing
        // colon.
        while (colon < line.size() && (quoted || line[colon] != u':')) {
            if (line[colon] == u'"')
                quoted = !quoted;
            ++colon;
        }
        if (colon >= line.size())
            return ReadFault{logical.line, Msg::VCardNoColon()};
        VCardProperty property;
        property.name = name.toString().toUpper();
        // For "TEL;TYPE=home:123" nameEnd is 3 and colon is 13, so the 9 characters from 4 on are
        // taken: "TYPE=home".
        property.params =
            nameEnd < colon ? line.sliced(nameEnd + 1, colon - nameEnd - 1) : QString();
        property.value = line.sliced(colon + 1);
        property.line = logical.line;
        if (std::any_of(property.value.cbegin(), property.value.cend(), IsControl))
            return ReadFault{logical.line, Msg::VCardControlCharacter()};

        const bool isCard = property.value.trimmed().compare(u"VCARD", Qt::CaseInsensitive) == 0;
        if (property.name == u"BEGIN") {
            // BEGIN with any value other than VCARD is refused here as well as a card inside a
            // card.
            if (!isCard || inCard)
                return ReadFault{logical.line, Msg::VCardUnexpectedBegin()};
            inCard = true;
            cards.append(VCardCard{{}, {}, logical.line});
            continue;
        }
        if (!inCard)
            return ReadFault{logical.line, Msg::VCardOutsideCard()};
        VCardCard& card = cards.last();
        if (property.name == u"END") {
            if (!isCard)
                return ReadFault{logical.line, Msg::VCardUnexpectedEnd()};
            // Checked only at END, so VERSION may stand anywhere in the card. The fault names the
            // line of BEGIN, since no line of the card is the wrong one.
            if (card.version.isEmpty())
                return ReadFault{card.line, Msg::VCardNoVersion()};
            inCard = false;
            continue;
        }
        if (property.name == u"VERSION") {
            const QString version = property.value.trimmed();
            if (version != u"4.0" && version != u"3.0")
                return ReadFault{logical.line, Msg::VCardUnsupportedVersion(version)};
            card.version = version;
            continue;
        }
        card.properties.append(std::move(property));
    }
    // Text that ends inside a card is a fault, but text without any card gives an empty list.
    if (inCard)
        return ReadFault{cards.last().line, Msg::VCardNotEnded()};
    return cards;
}

QString UnescapeText(QStringView value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A backslash that ends the value has nothing to escape and is kept.
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value[i + 1];
        if (next == u'n' || next == u'N')
            out += QStringLiteral("\r\n");
        else if (next == u'\\' || next == u',' || next == u';' || next == u':')
            out += next;
        else {
            out += c;
            out += next;
        }
        // Both characters are used up together, so an escaped backslash followed by "n" gives a
        // backslash and an "n", not a line break.
        ++i;
    }
    return out;
}

QStringList SplitComponents(QStringView value) {
    QStringList components;
    qsizetype start = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // The character after a backslash is skipped unseen, so an escaped ";" does not split:
        // "Berg\;Dal;Anna" gives "Berg;Dal" and "Anna". Splitting must come before unescaping,
        // which would make the two kinds of semicolon alike.
        if (value[i] == u'\\') {
            ++i;
            continue;
        }
        if (value[i] == u';') {
            components.append(UnescapeText(value.sliced(start, i - start)));
            start = i + 1;
        }
    }
    // What follows the last ";" is a component even when empty: "a;" gives two, and an empty value
    // gives one.
    components.append(UnescapeText(value.sliced(qMin(start, value.size()))));
    return components;
}

QString EscapeText(QStringView text, bool* dropped) {
    QString out;
    out.reserve(text.size() + text.size() / 16 + 8);
    // The runs between characters that need a change are copied whole: a
    // full register's comments are 200 MB of text.
    qsizetype run = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x20 && c != u'\\' && c != u',' && c != u';' && c != 0x7F)
            continue;
        // Tab is the one control character that stays, as part of the current run.
        if (c == u'\t')
            continue;
        out.append(text.sliced(run, i - run));
        switch (c) {
        case u'\\':
        case u',':
        case u';':
            out.append(u'\\');
            out.append(QChar(c));
            break;
        case u'\r':
            // CR LF is one line break, so its LF is stepped over here and must not give a second
            // \n.
            if (i + 1 < n && text[i + 1] == u'\n')
                ++i;
            out.append(QStringLiteral("\\n"));
            break;
        case u'\n':
            out.append(QStringLiteral("\\n"));
            break;
        default:
            // The flag is only ever set, never cleared, so one flag can gather the result of many
            // calls; null means the caller does not ask.
            if (dropped)
                *dropped = true;
        }
        run = i + 1;
    }
    out.append(text.sliced(run, n - run));
    return out;
}

void AppendContentLine(QByteArray& out, QStringView nameAndParams, QStringView value) {
    AppendContentLineUtf8(out, nameAndParams.toUtf8(), value.toUtf8());
}

void AppendContentLineUtf8(QByteArray& out, QByteArrayView nameAndParams, QByteArrayView value) {
    // Written straight into out: a note can be megabytes long.
    const qsizetype length = nameAndParams.size() + 1 + value.size();
    const qsizetype start = out.size();
    out.resize(start + length + (length / (FoldOctets - 1) + 1) * 3 + 2);
    char* w = out.data() + start;
    std::memcpy(w, nameAndParams.data(), size_t(nameAndParams.size()));
    w[nameAndParams.size()] = ':';
    std::memcpy(w + nameAndParams.size() + 1, value.data(), size_t(value.size()));
    // Folded in place, from the back, so that each byte moves once.
    QVarLengthArray<qsizetype, 64> cuts;
    qsizetype at = 0;
    qsizetype room = FoldOctets;
    // The cuts are offsets in the unfolded line. The first piece holds up to 75 bytes and the
    // later ones up to 74: plain ASCII of 200 bytes is cut at 75 and 149.
    while (length - at > room) {
        qsizetype cut = at + room;
        // Back up to the first byte of a character: never before a
        // continuation byte (10xxxxxx).
        while (cut > at && (static_cast<unsigned char>(w[cut]) & 0xC0) == 0x80)
            --cut;
        cuts.append(cut);
        at = cut;
        room = FoldOctets - 1; // the space that begins the folded line counts
    }
    qsizetype end = length;
    for (qsizetype i = cuts.size() - 1; i >= 0; --i) {
        const qsizetype cut = cuts[i];
        // Each piece moves by three bytes for every fold before it. With cuts at 75 and 149 the
        // last piece moves 6 and the middle one 3, and the folds land at 152 and 75. Working from
        // the front would overwrite bytes not yet moved.
        const qsizetype shift = (i + 1) * 3;
        std::memmove(w + cut + shift, w + cut, size_t(end - cut));
        char* fold = w + cut + shift - 3;
        fold[0] = '\r';
        fold[1] = '\n';
        fold[2] = ' ';
        end = cut;
    }
    const qsizetype written = length + cuts.size() * 3;
    w[written] = '\r';
    w[written + 1] = '\n';
    out.resize(start + written + 2);
}
