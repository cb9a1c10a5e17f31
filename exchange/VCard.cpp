#include "exchange/VCard.h"

#include "exchange/Cp1252Utf8.h"
#include "exchange/FormatMessages.h"
#include "exchange/Utf8Input.h"

#include <QVarLengthArray>

#include <array>
#include <cstring>

qsizetype ValueColon(QByteArrayView line) {
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            return i;
    }
    return -1;
}

namespace {

constexpr qsizetype FoldOctets = 75;

bool IsNameChar(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
           c == u'-' || c == u'_';
}

// Physical lines of UTF-8, each without its end. A line ends at LF, CR LF,
// CR CR LF (as some phones write) or a CR alone. The same walk tells whether
// the line holds a control character other than a tab.
class PhysicalLines {
public:
    explicit PhysicalLines(QByteArrayView text) : m_text(text) {}

    bool next(QByteArrayView& line, bool& control) {
        const qsizetype n = m_text.size();
        if (m_at >= n)
            return false;
        const auto* p = reinterpret_cast<const unsigned char*>(m_text.data());
        control = false;
        // Nearly every line runs to an LF, or a CR LF, with no other control
        // before it: found by memchr and a test in a loop without a jump,
        // which the compiler widens, rather than a byte at a time (the whole
        // file is walked here). Any other line is walked byte by byte.
        const void* lf = std::memchr(p + m_at, '\n', size_t(n - m_at));
        qsizetype end = lf ? static_cast<const unsigned char*>(lf) - p : n;
        if (end > m_at && p[end - 1] == '\r')
            --end;
        unsigned char special = 0;
        for (qsizetype i = m_at; i < end; ++i)
            special |=
                static_cast<unsigned char>(((p[i] < 0x20) & (p[i] != '\t')) | (p[i] == 0x7F));
        if (special != 0) {
            end = m_at;
            for (; end < n; ++end) {
                const unsigned char c = p[end];
                if (c >= 0x20 && c != 0x7F)
                    continue;
                if (c == '\n' || c == '\r')
                    break;
                if (c != '\t')
                    control = true;
            }
        }
        line = m_text.sliced(m_at, end - m_at);
        // Past the line's end: CRs, then at most one LF.
        qsizetype past = end;
        while (past < n && p[past] == '\r')
            ++past;
        if (past < n && p[past] == '\n')
            ++past;
        else if (past > end + 1)
            past = end + 1; // CR CR without LF: two line ends
        m_at = past;
        ++m_number;
        return true;
    }
    int number() const { return m_number; }

private:
    QByteArrayView m_text;
    qsizetype m_at = 0;
    int m_number = 0;
};

// A logical line: physical lines joined where the next one is folded (begins
// with a space or a tab), continues a quoted-printable value (the line ends in
// a soft break "="), or continues a 2.1 base64 value written without folding.
// A line of one physical line is the text itself; a joined one is put
// together in one buffer, used again for the next.
class LogicalLines {
public:
    explicit LogicalLines(QByteArrayView text) : m_lines(text) {
        m_more = m_lines.next(m_peek, m_peekControl);
    }

    // control: whether a line joined into this one holds a control character.
    bool next(QByteArrayView& line, int& number, bool& control) {
        if (!m_more)
            return false;
        line = m_peek;
        control = m_peekControl;
        number = m_lines.number();
        const qsizetype colon = ValueColon(line);
        const QString head = colon >= 0 ? QString::fromUtf8(line.first(colon)) : QString();
        const bool quotedPrintable = head.contains(u"QUOTED-PRINTABLE", Qt::CaseInsensitive);
        const bool base64 = head.contains(u"BASE64", Qt::CaseInsensitive) ||
                            head.contains(u"ENCODING=B", Qt::CaseInsensitive);
        bool joined = false;
        const auto join = [&](QByteArrayView more) {
            if (!joined) {
                m_joined.resize(0);
                m_joined.append(line);
                joined = true;
            }
            m_joined.append(more);
        };
        for (;;) {
            m_more = m_lines.next(m_peek, m_peekControl);
            if (!m_more)
                break;
            const QByteArrayView sofar = joined ? QByteArrayView(m_joined) : line;
            if (quotedPrintable && sofar.endsWith('=')) {
                if (!joined)
                    join({});
                m_joined.chop(1);
                m_joined.append(m_peek);
            } else if (!m_peek.isEmpty() && (m_peek[0] == ' ' || m_peek[0] == '\t')) {
                join(m_peek.sliced(1));
            } else if (base64 && !m_peek.isEmpty() && ValueColon(m_peek) < 0) {
                join(m_peek);
            } else {
                break;
            }
            control = control || m_peekControl;
        }
        if (joined)
            line = m_joined;
        return true;
    }

private:
    PhysicalLines m_lines;
    QByteArrayView m_peek;
    bool m_peekControl = false;
    bool m_more = false;
    QByteArray m_joined;
};

QList<VCardParam> ParseParams(QStringView text) {
    QList<VCardParam> params;
    qsizetype start = 0;
    bool quoted = false;
    const auto add = [&](QStringView part) {
        if (part.trimmed().isEmpty())
            return;
        VCardParam param;
        const qsizetype eq = part.indexOf(u'=');
        QStringView values;
        if (eq < 0) {
            // 2.1 names a type or an encoding alone: TEL;CELL;PREF, NOTE;QUOTED-PRINTABLE.
            const QString bare = part.trimmed().toString().toUpper();
            const bool encoding = bare == u"QUOTED-PRINTABLE" || bare == u"BASE64" ||
                                  bare == u"8BIT" || bare == u"7BIT";
            param.name = encoding ? QStringLiteral("ENCODING") : QStringLiteral("TYPE");
            values = part.trimmed();
        } else {
            param.name = part.first(eq).trimmed().toString().toUpper();
            values = part.sliced(eq + 1);
        }
        QString value;
        bool inQuotes = false;
        for (const QChar c : values) {
            if (c == u'"') {
                inQuotes = !inQuotes;
            } else if (c == u',' && !inQuotes) {
                param.values.append(value);
                value.clear();
            } else {
                value += c;
            }
        }
        param.values.append(value);
        params.append(std::move(param));
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'"')
            quoted = !quoted;
        else if (text[i] == u';' && !quoted) {
            add(text.sliced(start, i - start));
            start = i + 1;
        }
    }
    add(text.sliced(start));
    return params;
}

} // namespace

QString VCardProperty::param(QStringView wanted) const {
    for (const VCardParam& p : params) {
        if (p.name.compare(wanted, Qt::CaseInsensitive) == 0 && !p.values.isEmpty())
            return p.values.first();
    }
    return QString();
}

bool VCardProperty::hasType(QStringView type) const {
    for (const VCardParam& p : params) {
        if (p.name != u"TYPE")
            continue;
        for (const QString& v : p.values) {
            for (const QStringView t : QStringView(v).tokenize(u',')) {
                if (t.trimmed().compare(type, Qt::CaseInsensitive) == 0)
                    return true;
            }
        }
    }
    return false;
}

QStringList VCardProperty::types() const {
    // 4.0 may quote a list of types: TYPE="voice,home".
    QStringList list;
    for (const VCardParam& p : params) {
        if (p.name != u"TYPE")
            continue;
        for (const QString& v : p.values) {
            for (const QStringView t : QStringView(v).tokenize(u','))
                list.append(t.trimmed().toString().toLower());
        }
    }
    return list;
}

bool VCardProperty::isQuotedPrintable() const {
    return param(u"ENCODING").compare(u"QUOTED-PRINTABLE", Qt::CaseInsensitive) == 0;
}

bool VCardProperty::isBinary() const {
    const QString encoding = param(u"ENCODING");
    return encoding.compare(u"BASE64", Qt::CaseInsensitive) == 0 ||
           encoding.compare(u"B", Qt::CaseInsensitive) == 0;
}

bool VCardCard::isVersion21() const {
    return version.startsWith(u"2.") || version.startsWith(u"1.");
}

std::optional<ReadFault> WalkVCards(QByteArrayView text,
                                    const std::function<void(VCardCard&&)>& card,
                                    QList<ReadFault>& skipped) {
    LogicalLines lines(text);
    QByteArrayView line;
    int number = 0;
    bool control = false;
    bool inCard = false;
    bool anyCard = false;
    bool anyOther = false;
    int firstOther = 0;
    bool strayRun = false; // the last line was one outside a card, already reported
    VCardCard current;
    std::optional<ReadFault> broken; // the first fault of the current card
    const auto skipCurrent = [&](ReadFault fault) {
        fault.begins = current.line;
        skipped.append(std::move(fault));
    };
    while (lines.next(line, number, control)) {
        // Blank as QString trims, which passes over a no-break space too.
        if (const QByteArrayView t = line.trimmed();
            t.isEmpty() || (uchar(t[0]) >= 0x80 && QString::fromUtf8(t).trimmed().isEmpty()))
            continue;
        // The name and parameters, and the value, each decoded on its own:
        // the value of a note is nearly all of a card.
        const qsizetype colon = ValueColon(line);
        const QString head = QString::fromUtf8(colon >= 0 ? line.first(colon) : line);
        const QByteArrayView value = colon >= 0 ? line.sliced(colon + 1) : QByteArrayView();
        // The name runs to the first ";" or ":"; a group before it ends in ".".
        qsizetype nameEnd = 0;
        while (nameEnd < head.size() && head[nameEnd] != u';' && head[nameEnd] != u':')
            ++nameEnd;
        QStringView name = QStringView(head).first(nameEnd).trimmed();
        QStringView group;
        if (const qsizetype dot = name.lastIndexOf(u'.'); dot >= 0) {
            group = name.first(dot);
            name = name.sliced(dot + 1);
        }
        const QString upperName = name.toString().toUpper();
        const bool framing =
            upperName == u"BEGIN" || upperName == u"END" || upperName == u"VERSION";
        std::optional<ReadFault> fault;
        if (name.isEmpty() || !std::all_of(name.begin(), name.end(), IsNameChar))
            fault = ReadFault{number, Msg::VCardBadName()};
        else if (colon < 0)
            fault = ReadFault{number, Msg::VCardNoColon()};
        else if (control && framing)
            fault = ReadFault{number, Msg::VCardControlCharacter()};
        const bool isCard =
            (upperName == u"BEGIN" || upperName == u"END") &&
            QString::fromUtf8(value).trimmed().compare(u"VCARD", Qt::CaseInsensitive) == 0;
        if (!fault && upperName == u"BEGIN" && isCard) {
            if (inCard)
                skipCurrent(ReadFault{number, Msg::VCardUnexpectedBegin()});
            inCard = true;
            anyCard = true;
            strayRun = false;
            current = VCardCard{{}, {}, number};
            broken.reset();
            continue;
        }
        if (!inCard) {
            if (!anyOther)
                firstOther = number;
            anyOther = true;
            if (!strayRun)
                skipped.append(ReadFault{number, Msg::VCardOutsideCard(), 0});
            strayRun = true;
            continue;
        }
        if (!fault && upperName == u"END") {
            if (!isCard) {
                fault = ReadFault{number, Msg::VCardUnexpectedEnd()};
            } else {
                inCard = false;
                if (broken) {
                    skipCurrent(*broken);
                } else {
                    card(std::move(current));
                }
                current = VCardCard{};
                continue;
            }
        }
        if (fault) {
            if (!broken)
                broken = fault;
            continue;
        }
        if (broken)
            continue;
        if (upperName == u"VERSION") {
            current.version = QString::fromUtf8(value).trimmed();
            continue;
        }
        VCardProperty property;
        property.group = group.toString();
        property.name = upperName;
        property.params = nameEnd < head.size() ? ParseParams(QStringView(head).sliced(nameEnd + 1))
                                                : QList<VCardParam>{};
        property.line = number;
        property.value = value.toByteArray();
        // A control character spoils only its own property: the card keeps
        // the rest, and its reader names what it left out.
        property.control = control;
        current.properties.append(std::move(property));
    }
    if (inCard)
        skipCurrent(ReadFault{current.line, Msg::VCardNotEnded()});
    if (anyCard || !anyOther)
        return std::nullopt;
    skipped.clear();
    return ReadFault{firstOther, Msg::NotAVCard()};
}

QString DecodedValue(const VCardProperty& property) {
    if (!property.isQuotedPrintable())
        return QString::fromUtf8(property.value);
    const QByteArray& v = property.value;
    QByteArray bytes;
    bytes.reserve(v.size());
    const auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    // What is not an "=XX" stays as written: UTF-8 of the file's own.
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v[i] == '=' && i + 2 < v.size() && hex(v[i + 1]) >= 0 && hex(v[i + 2]) >= 0) {
            bytes.append(char(hex(v[i + 1]) * 16 + hex(v[i + 2])));
            i += 2;
        } else {
            bytes.append(v[i]);
        }
    }
    return DecodeCharset(bytes, property.param(u"CHARSET"));
}

QString UnescapeText(QStringView value, bool version21) {
    qsizetype at = value.indexOf(u'\\');
    if (at < 0)
        return value.toString();
    QString out;
    out.reserve(value.size());
    // The runs between backslashes are copied whole: a note can be
    // megabytes long.
    qsizetype run = 0;
    for (; at >= 0; at = value.indexOf(u'\\', run)) {
        out.append(value.sliced(run, at - run));
        if (at + 1 == value.size()) {
            out += u'\\';
            run = at + 1;
            break;
        }
        const QChar next = value[at + 1];
        if ((next == u'n' || next == u'N') && !version21)
            out += QStringLiteral("\r\n");
        else if (next == u'\\' || next == u',' || next == u';' || next == u':')
            out += next;
        else
            out.append(value.sliced(at, 2));
        run = at + 2;
    }
    out.append(value.sliced(qMin(run, value.size())));
    return out;
}

QStringList SplitComponents(QStringView value, bool version21) {
    QStringList components;
    qsizetype start = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'\\') {
            ++i;
            continue;
        }
        if (value[i] == u';') {
            components.append(UnescapeText(value.sliced(start, i - start), version21));
            start = i + 1;
        }
    }
    components.append(UnescapeText(value.sliced(qMin(start, value.size())), version21));
    return components;
}

void AppendVCardText(QByteArray& out, QByteArrayView cp1252, bool* dropped) {
    // Each byte's UTF-8, but none for what needs more: escaped, or left out.
    static const std::array<Utf8OfByte, 256> utf8 = [] {
        std::array<Utf8OfByte, 256> t = Utf8OfCp1252();
        for (int b = 0; b < 256; ++b) {
            if ((b < 0x20 && b != '\t') || b == '\\' || b == ',' || b == ';' || b == 0x7F)
                t[b].size = 0;
        }
        return t;
    }();
    // Written straight into room for the longest it can be, and for the last
    // four-byte copy: a full register's comments are 200 MB.
    const qsizetype start = out.size();
    out.resize(start + 3 * cp1252.size() + 4);
    char* w = out.data() + start;
    const qsizetype n = cp1252.size();
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(cp1252[i]);
        if (utf8[b].size > 0) {
            w = WriteUtf8OfCp1252(w, utf8, b);
        } else if (b == '\r' || b == '\n') {
            if (b == '\r' && i + 1 < n && cp1252[i + 1] == '\n')
                ++i;
            *w++ = '\\';
            *w++ = 'n';
        } else if (b == '\\' || b == ',' || b == ';') {
            *w++ = '\\';
            *w++ = char(b);
        } else if (dropped) {
            *dropped = true;
        }
    }
    out.resize(w - out.constData());
}

void AppendContentLine(QByteArray& out, QByteArrayView nameAndParams, QByteArrayView value) {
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
