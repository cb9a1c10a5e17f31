#include "tool/Cp1252Utf8.h"

#include "register/Cp1252.h"

#include <QString>

#include <array>
#include <cstring>

namespace {

// For each code-page byte its UTF-8 form, padded to four bytes so that it is
// copied whole whatever its length, and whether a format may need to change
// it (size 0: look at the byte itself).
struct Utf8Char {
    std::array<char, 4> bytes{};
    qsizetype size = 0;
};

enum class Format { VCard, Csv };

// The controls no reader takes back; tab and the line breaks are text.
bool IsDroppedInCsv(int b) {
    return (b < 0x20 && b != '\t' && b != '\r' && b != '\n') || b == 0x7F;
}

// The first character of a formula, or of a number in the spreadsheet form;
// see NeedsFormulaGuard.
bool IsFormulaStart(char c, bool numbersAsText) {
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r' ||
           (numbersAsText && c >= '0' && c <= '9');
}

template <Format F> const std::array<Utf8Char, 256>& Utf8Table() {
    static const std::array<Utf8Char, 256> table = [] {
        std::array<Utf8Char, 256> t;
        for (int b = 0; b < 256; ++b) {
            const QByteArray utf8 =
                QString(Cp1252ToUnicode(static_cast<unsigned char>(b))).toUtf8();
            const bool special = F == Format::VCard ? ((b < 0x20 && b != '\t') || b == '\\' ||
                                                       b == ',' || b == ';' || b == 0x7F)
                                                    : (b == '"' || IsDroppedInCsv(b));
            t[b].size = special ? 0 : utf8.size();
            std::copy(utf8.cbegin(), utf8.cend(), t[b].bytes.begin());
        }
        return t;
    }();
    return table;
}

// Room at the end of out for what a pass may write (every byte tripled, and
// a little more for the four-byte copies and quotes); returns where to write.
// Finish() gives the rest back.
char* Room(QByteArray& out, qsizetype inputSize) {
    const qsizetype start = out.size();
    out.resize(start + inputSize * 3 + 8);
    return out.data() + start;
}
void Finish(QByteArray& out, const char* end) {
    out.resize(end - out.constData());
}

} // namespace

void AppendVCardTextFromCp1252(QByteArray& out, QByteArrayView cp1252, bool* dropped) {
    const auto& table = Utf8Table<Format::VCard>();
    char* w = Room(out, cp1252.size());
    const char* end = cp1252.end();
    for (const char* p = cp1252.begin(); p < end; ++p) {
        const auto b = static_cast<unsigned char>(*p);
        const Utf8Char& c = table[b];
        if (c.size > 0) {
            std::memcpy(w, c.bytes.data(), 4);
            w += c.size;
            continue;
        }
        switch (b) {
        case '\\':
        case ',':
        case ';':
            *w++ = '\\';
            *w++ = char(b);
            break;
        case '\r':
            if (p + 1 < end && p[1] == '\n')
                ++p;
            *w++ = '\\';
            *w++ = 'n';
            break;
        case '\n':
            *w++ = '\\';
            *w++ = 'n';
            break;
        default:
            if (dropped)
                *dropped = true;
        }
    }
    Finish(out, w);
}

void AppendCsvFieldFromCp1252(QByteArray& out, QByteArrayView cp1252, char separator,
                              bool numbersAsText, bool* dropped) {
    const auto& table = Utf8Table<Format::Csv>();
    const bool quoted = std::any_of(cp1252.begin(), cp1252.end(), [separator](char c) {
        return c == separator || c == '"' || c == '\r' || c == '\n';
    });
    // The guard looks at the text as it is written: without the controls
    // left out.
    char first[2] = {0, 0};
    int kept = 0;
    for (const char* p = cp1252.begin(); p < cp1252.end() && kept < 2; ++p) {
        if (!IsDroppedInCsv(static_cast<unsigned char>(*p)))
            first[kept++] = *p;
    }
    const bool guard =
        kept > 0 &&
        (IsFormulaStart(first[0], numbersAsText) ||
         (kept == 2 && first[0] == '\'' && (IsFormulaStart(first[1], true) || first[1] == '\'')));
    char* w = Room(out, cp1252.size());
    if (quoted)
        *w++ = '"';
    if (guard)
        *w++ = '\'';
    for (const char* p = cp1252.begin(); p < cp1252.end(); ++p) {
        const Utf8Char& c = table[static_cast<unsigned char>(*p)];
        if (c.size > 0) {
            std::memcpy(w, c.bytes.data(), 4);
            w += c.size;
        } else if (*p == '"') {
            *w++ = '"';
            *w++ = '"';
        } else if (dropped) {
            *dropped = true;
        }
    }
    if (quoted)
        *w++ = '"';
    Finish(out, w);
}
