#include "exchange/Csv.h"

#include "exchange/Cp1252Utf8.h"
#include "exchange/FormatMessages.h"

#include <algorithm>
#include <array>

namespace {

bool IsFormulaStart(char16_t c) {
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// What follows a guard's apostrophe: a formula's first character, a digit
// (a number a spreadsheet would take as one) or another apostrophe.
bool IsGuarded(char16_t c) {
    return IsFormulaStart(c) || IsDigit(c) || c == u'\'';
}

// The controls no reader takes back; tab and the line breaks are text.
bool IsDroppedControl(unsigned char b) {
    return (b < 0x20 && b != '\t' && b != '\r' && b != '\n') || b == 0x7F;
}

// What follows the sign of a telephone number as people write one ("+46 (0)70
// 123.45-67"): digits, spaces, dashes, dots and parentheses, and the controls
// an export leaves out.
bool IsTelephoneText(QByteArrayView rest) {
    return std::all_of(rest.begin(), rest.end(), [](char c) {
        return IsDigit(char16_t(c)) || c == ' ' || c == '-' || c == '.' || c == '(' || c == ')' ||
               IsDroppedControl(static_cast<unsigned char>(c));
    });
}

// Appends one cell: see AppendCsvRecord.
void AppendCell(QByteArray& out, QByteArrayView cp1252, char separator, bool numbersAsText,
                bool* dropped) {
    const bool quoted = std::any_of(cp1252.begin(), cp1252.end(), [separator](char c) {
        return c == separator || c == '"' || c == '\r' || c == '\n';
    });
    // The guard looks at the text as it is written: without the controls
    // left out.
    char16_t first[2] = {0, 0};
    int kept = 0;
    qsizetype second = cp1252.size(); // where the text after its first character begins
    for (qsizetype i = 0; i < cp1252.size() && kept < 2; ++i) {
        if (!IsDroppedControl(static_cast<unsigned char>(cp1252[i]))) {
            if (kept == 1)
                second = i;
            first[kept++] = static_cast<unsigned char>(cp1252[i]);
        }
    }
    // The plain form, for programs, keeps a telephone number's "+" as it is:
    // a sign before a number's characters is nothing a spreadsheet runs.
    const bool signedNumber = !numbersAsText && kept > 0 &&
                              (first[0] == u'+' || first[0] == u'-') &&
                              IsTelephoneText(cp1252.sliced(second));
    const bool guard = kept > 0 && ((IsFormulaStart(first[0]) && !signedNumber) ||
                                    (numbersAsText && IsDigit(first[0])) ||
                                    (kept == 2 && first[0] == u'\'' && IsGuarded(first[1])));
    // Each byte's UTF-8, but none for what needs more: doubled, or left out.
    static const std::array<Utf8OfByte, 256> utf8 = [] {
        std::array<Utf8OfByte, 256> t = Utf8OfCp1252();
        for (int b = 0; b < 256; ++b) {
            if (b == '"' || IsDroppedControl(static_cast<unsigned char>(b)))
                t[b].size = 0;
        }
        return t;
    }();
    // Written straight into room for the longest it can be, with the quotes,
    // the guard and the last four-byte copy: a full register's comments are
    // 200 MB.
    const qsizetype start = out.size();
    out.resize(start + 3 * cp1252.size() + 7);
    char* w = out.data() + start;
    if (quoted)
        *w++ = '"';
    if (guard)
        *w++ = '\'';
    for (const char c : cp1252) {
        const auto b = static_cast<unsigned char>(c);
        if (utf8[b].size > 0) {
            w = WriteUtf8OfCp1252(w, utf8, b);
        } else if (b == '"') {
            *w++ = '"';
            *w++ = '"';
        } else if (dropped) {
            *dropped = true;
        }
    }
    if (quoted)
        *w++ = '"';
    out.resize(w - out.constData());
}

} // namespace

QStringList CsvRecord::texts() const {
    QStringList texts;
    texts.reserve(fields.size());
    for (const QByteArray& f : fields)
        texts.append(QString::fromUtf8(f));
    return texts;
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
            if (i < n && text[i] == '"') {
                // Runs between quotes are taken whole, a doubled quote as one.
                const int opened = line;
                QByteArray field;
                ++i;
                for (;;) {
                    const qsizetype quote = text.indexOf('"', i);
                    if (quote < 0)
                        return ReadFault{opened, Msg::CsvQuoteNotClosed()};
                    const QByteArrayView run = text.sliced(i, quote - i);
                    field.append(run);
                    line += int(std::count(run.begin(), run.end(), '\n'));
                    i = quote + 1;
                    if (i < n && text[i] == '"') {
                        field.append('"');
                        ++i;
                        continue;
                    }
                    break;
                }
                current.fields.append(std::move(field));
            } else {
                const qsizetype start = i;
                while (i < n && text[i] != separator && text[i] != '\n' && text[i] != '\r') {
                    if (text[i] == '"')
                        return ReadFault{line, Msg::CsvQuoteInUnquoted()};
                    ++i;
                }
                current.fields.append(text.sliced(start, i - start).toByteArray());
            }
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
        if (!record(std::move(current)))
            break;
    }
    return std::nullopt;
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

void AppendCsvRecord(QByteArray& out, const QList<QByteArrayView>& cp1252, char separator,
                     bool numbersAsText, bool* dropped) {
    const qsizetype start = out.size();
    for (qsizetype f = 0; f < cp1252.size(); ++f) {
        if (f > 0)
            out += separator;
        AppendCell(out, cp1252[f], separator, numbersAsText, dropped);
    }
    // A record of one empty cell would be an empty line, which reads as no
    // record at all.
    if (out.size() == start)
        out += "\"\"";
    out += "\r\n";
}

QByteArrayView WithoutFormulaGuard(QByteArrayView field) {
    if (field.size() >= 2 && field[0] == '\'' && IsGuarded(static_cast<unsigned char>(field[1])))
        return field.sliced(1);
    return field;
}
