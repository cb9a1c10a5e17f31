#include "VCard.h"

#include "Messages.h"

namespace {

constexpr qsizetype FoldOctets = 75;

bool IsControl(QChar c) {
    return (c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F;
}

bool IsNameChar(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
           c == u'-';
}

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
        if (const qsizetype dot = name.lastIndexOf(u'.'); dot >= 0)
            name = name.sliced(dot + 1);
        if (name.isEmpty() || !std::all_of(name.begin(), name.end(), IsNameChar))
            return ReadFault{logical.line, Msg::VCardBadName()};
        // Parameters run to the first ":" outside double quotes.
        qsizetype colon = nameEnd;
        bool quoted = false;
        while (colon < line.size() && (quoted || line[colon] != u':')) {
            if (line[colon] == u'"')
                quoted = !quoted;
            ++colon;
        }
        if (colon >= line.size())
            return ReadFault{logical.line, Msg::VCardNoColon()};
        VCardProperty property;
        property.name = name.toString().toUpper();
        property.params =
            nameEnd < colon ? line.sliced(nameEnd + 1, colon - nameEnd - 1) : QString();
        property.value = line.sliced(colon + 1);
        property.line = logical.line;
        if (std::any_of(property.value.cbegin(), property.value.cend(), IsControl))
            return ReadFault{logical.line, Msg::VCardControlCharacter()};

        const bool isCard = property.value.trimmed().compare(u"VCARD", Qt::CaseInsensitive) == 0;
        if (property.name == u"BEGIN") {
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
    if (inCard)
        return ReadFault{cards.last().line, Msg::VCardNotEnded()};
    return cards;
}

QString UnescapeText(QStringView value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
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
        ++i;
    }
    return out;
}

QStringList SplitComponents(QStringView value) {
    QStringList components;
    qsizetype start = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'\\') {
            ++i;
            continue;
        }
        if (value[i] == u';') {
            components.append(UnescapeText(value.sliced(start, i - start)));
            start = i + 1;
        }
    }
    components.append(UnescapeText(value.sliced(qMin(start, value.size()))));
    return components;
}

QString EscapeText(QStringView text, bool* dropped) {
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case u'\\':
        case u',':
        case u';':
            out += u'\\';
            out += c;
            break;
        case u'\r':
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += QStringLiteral("\\n");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        default:
            if (IsControl(c)) {
                if (dropped)
                    *dropped = true;
            } else {
                out += c;
            }
        }
    }
    return out;
}

void AppendContentLine(QByteArray& out, QStringView nameAndParams, QStringView value) {
    QByteArray line = nameAndParams.toUtf8();
    line += ':';
    line += value.toUtf8();
    qsizetype start = 0;
    qsizetype room = FoldOctets;
    while (line.size() - start > room) {
        qsizetype cut = start + room;
        // Back up to the first byte of a character: never before a
        // continuation byte (10xxxxxx).
        while (cut > start && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;
        out.append(line.constData() + start, cut - start);
        out.append("\r\n ");
        start = cut;
        room = FoldOctets - 1; // the space that begins the folded line counts
    }
    out.append(line.constData() + start, line.size() - start);
    out.append("\r\n");
}
