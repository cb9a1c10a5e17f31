#include "exchange/Csv.h"

#include "exchange/FormatMessages.h"
#include "exchange/Utf8Input.h"

#include <algorithm>
#include <cstring>

namespace {

bool NeedsQuotes(QStringView field, QChar separator) {
    return std::any_of(field.begin(), field.end(), [separator](QChar c) {
        return c == separator || c == u'"' || c == u'\r' || c == u'\n';
    });
}

bool IsFormulaStart(QChar c) {
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

// What follows a guard's apostrophe: a formula's first character, a digit
// (a number a spreadsheet would take as one) or another apostrophe.
bool IsGuarded(QChar c) {
    return IsFormulaStart(c) || (c >= u'0' && c <= u'9') || c == u'\'';
}

// The bytes c in [begin, end), eight at a time: the lines of a quoted field
// are counted for the line numbers, and a comment can be megabytes.
qsizetype Count(const char* begin, const char* end, char c) {
    constexpr quint64 Ones = 0x0101010101010101ULL;
    constexpr quint64 Lows = 0x7F7F7F7F7F7F7F7FULL;
    qsizetype count = 0;
    const char* p = begin;
    for (; end - p >= 8; p += 8) {
        quint64 v;
        std::memcpy(&v, p, 8);
        const quint64 x = v ^ (Ones * static_cast<unsigned char>(c));
        // The high bit of each byte of x that is zero, and of no other.
        const quint64 zero = ~(((x & Lows) + Lows) | x | Lows);
        count += qsizetype(((zero >> 7) * Ones) >> 56);
    }
    return count + std::count(p, end, c);
}

} // namespace

QStringList CsvRecord::texts() const {
    QStringList texts;
    texts.reserve(fields.size());
    for (const QByteArray& f : fields)
        texts.append(QString::fromUtf8(f));
    return texts;
}

std::variant<QList<CsvRecord>, ReadFault> ParseCsv(QStringView text, QChar separator) {
    QList<CsvRecord> records;
    const auto fault =
        ForEachCsvRecord(ReaderUtf8(text), char(separator.unicode()), [&records](CsvRecord&& r) {
            records.append(std::move(r));
            return true;
        });
    if (fault)
        return *fault;
    return records;
}

std::optional<ReadFault> ForEachCsvRecord(QByteArrayView text, char separator,
                                          const std::function<bool(CsvRecord&&)>& record) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    int line = 1;
    // One record per pass; i is at the start of a line.
    while (i < n) {
        if (text[i] == '\n') {
            ++i;
            ++line;
            continue;
        }
        if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') {
            i += 2;
            ++line;
            continue;
        }
        CsvRecord current;
        current.line = line;
        for (;;) {
            QByteArray field;
            if (i < n && text[i] == '"') {
                const int opened = line;
                ++i;
                // A comment can be megabytes long: the closing quote is found
                // first, then the lines counted and the runs between doubled
                // quotes copied, each in one sweep.
                const char* const begin = text.data() + i;
                const char* const end = text.data() + n;
                const char* close = begin;
                bool doubled = false;
                for (;;) {
                    close = static_cast<const char*>(std::memchr(close, '"', size_t(end - close)));
                    if (!close)
                        return ReadFault{opened, Msg::CsvQuoteNotClosed()};
                    if (close + 1 < end && close[1] == '"') {
                        doubled = true;
                        close += 2;
                        continue;
                    }
                    break;
                }
                line += int(Count(begin, close, '\n'));
                i = close + 1 - text.data();
                if (!doubled) {
                    field = QByteArray(begin, close - begin);
                } else {
                    field.resize(close - begin);
                    char* w = field.data();
                    for (const char* r = begin; r < close;) {
                        const char* quote =
                            static_cast<const char*>(std::memchr(r, '"', size_t(close - r)));
                        const char* const runEnd = quote ? quote + 1 : close;
                        std::memcpy(w, r, size_t(runEnd - r));
                        w += runEnd - r;
                        r = quote ? quote + 2 : close;
                    }
                    field.truncate(w - field.constData());
                }
            } else {
                const qsizetype start = i;
                while (i < n && text[i] != separator && text[i] != '\n' && text[i] != '\r') {
                    if (text[i] == '"')
                        return ReadFault{line, Msg::CsvQuoteInUnquoted()};
                    ++i;
                }
                field = text.sliced(start, i - start).toByteArray();
            }
            current.fields.append(std::move(field));
            if (i >= n)
                break;
            if (text[i] == separator) {
                ++i;
                continue;
            }
            if (text[i] == '\n') {
                ++i;
                ++line;
                break;
            }
            if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') {
                i += 2;
                ++line;
                break;
            }
            if (text[i] == '\r')
                return ReadFault{line, Msg::CsvLoneCarriageReturn()};
            return ReadFault{line, Msg::CsvTextAfterQuote()};
        }
        current.readTo = i;
        if (!record(std::move(current)))
            break;
    }
    return std::nullopt;
}

QChar CsvSeparatorOf(QStringView text) {
    return QChar(CsvSeparatorOf(QByteArrayView(ReaderUtf8(text))));
}

QList<CsvPart> CsvPartStarts(QByteArrayView text, qsizetype from, int parts) {
    QList<CsvPart> starts;
    const char* const base = text.data();
    const char* const end = base + text.size();
    const char* at = base + from;
    bool quoted = false; // the quotes so far are odd in number
    int line = 1 + int(Count(base, at, '\n'));
    for (int k = 1; k < parts; ++k) {
        const char* const cut = base + from + (text.size() - from) / parts * k;
        if (cut > at) {
            quoted ^= (Count(at, cut, '"') & 1) != 0;
            line += int(Count(at, cut, '\n'));
            at = cut;
        }
        // The next line end outside quotes: in a file without a fault up to
        // there, where a record ends.
        for (;;) {
            const auto* lf = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at)));
            if (!lf)
                return starts;
            quoted ^= (Count(at, lf, '"') & 1) != 0;
            at = lf + 1;
            ++line;
            if (!quoted)
                break;
        }
        if (at < end)
            starts.append({at - base, line});
    }
    return starts;
}

char CsvSeparatorOf(QByteArrayView text) {
    int commas = 0;
    int semicolons = 0;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == ';')
            ++semicolons;
    }
    return semicolons > commas ? ';' : ',';
}

bool NeedsFormulaGuard(QStringView field, bool numbersAsText) {
    if (field.isEmpty())
        return false;
    if (IsFormulaStart(field[0]) || (numbersAsText && field[0] >= u'0' && field[0] <= u'9'))
        return true;
    // A text that would lose its apostrophe on reading keeps it by another.
    return field.size() >= 2 && field[0] == u'\'' && IsGuarded(field[1]);
}

QString WithFormulaGuard(const QString& field, bool numbersAsText) {
    return NeedsFormulaGuard(field, numbersAsText) ? u'\'' + field : field;
}

QString WithoutFormulaGuard(const QString& field) {
    if (field.size() >= 2 && field[0] == u'\'' && IsGuarded(field[1]))
        return field.mid(1);
    return field;
}

QByteArrayView WithoutFormulaGuard(QByteArrayView field) {
    if (field.size() >= 2 && field[0] == '\'' && IsGuarded(QChar::fromLatin1(field[1])))
        return field.sliced(1);
    return field;
}

void AppendCsvRecord(QString& out, const QStringList& fields, QChar separator) {
    // A record of one empty field would be an empty line, which reads as no
    // record at all.
    if (fields.size() == 1 && fields[0].isEmpty()) {
        out += QStringLiteral("\"\"\r\n");
        return;
    }
    for (qsizetype f = 0; f < fields.size(); ++f) {
        if (f > 0)
            out += separator;
        const QString& field = fields[f];
        if (!NeedsQuotes(field, separator)) {
            out += field;
            continue;
        }
        out += u'"';
        // Runs between double quotes are copied whole; each quote is doubled.
        qsizetype run = 0;
        for (qsizetype at = field.indexOf(u'"'); at >= 0; at = field.indexOf(u'"', run)) {
            out.append(QStringView(field).sliced(run, at + 1 - run));
            out += u'"';
            run = at + 1;
        }
        out.append(QStringView(field).sliced(run));
        out += u'"';
    }
    out += QStringLiteral("\r\n");
}
