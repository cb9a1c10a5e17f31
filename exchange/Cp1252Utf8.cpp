#include "exchange/Cp1252Utf8.h"

#include "register/Cp1252.h"

#include <QString>

#include <array>
#include <bit>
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

namespace {

constexpr quint64 Ones = 0x0101010101010101ULL;
constexpr quint64 Highs = 0x8080808080808080ULL;

// Nonzero when one of the eight bytes is zero (the borrow may mark others
// after it, which only sends a block to the byte-by-byte walk).
constexpr quint64 ZeroByte(quint64 v) {
    return (v - Ones) & ~v & Highs;
}

// Nonzero when one of the eight bytes needs more than a copy: past ASCII, a
// line break, or a backslash where escapes are undone.
quint64 Special(quint64 v, bool escapes) {
    return (v & Highs) | ZeroByte(v ^ (Ones * '\r')) | ZeroByte(v ^ (Ones * '\n')) |
           (escapes ? ZeroByte(v ^ (Ones * '\\')) : 0);
}

} // namespace

char* WriteCp1252FromUtf8(char* w, const char* limit, QByteArrayView utf8, TextEscapes escapes,
                          qsizetype* replaced) {
    // The blocks below are read as little-endian words, as on every machine
    // the program is built for.
    static_assert(std::endian::native == std::endian::little);
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = p + utf8.size();
    const bool unescape = escapes != TextEscapes::None;
    qsizetype unheld = 0;
    while (p < end) {
        // Eight bytes at a time, copied whole, up to the first that needs
        // more than a copy: the borrow of the test can mark bytes after the
        // first, never before it.
        while (end - p >= 8 && limit - w >= 8) {
            quint64 v;
            std::memcpy(&v, p, 8);
            std::memcpy(w, p, 8);
            const quint64 special = Special(v, unescape);
            const int copied = special ? std::countr_zero(special) / 8 : 8;
            p += copied;
            w += copied;
            if (special)
                break;
        }
        if (p == end)
            break;
        // Each step below writes at most two bytes.
        if (limit - w < 2)
            return nullptr;
        const unsigned char b = *p;
        if (b == '\\' && unescape) {
            const unsigned char next = p + 1 < end ? p[1] : 0;
            if ((next == 'n' || next == 'N') && escapes == TextEscapes::VCard) {
                *w++ = '\r';
                *w++ = '\n';
                p += 2;
            } else if (next == '\\' || next == ',' || next == ';' || next == ':') {
                *w++ = char(next);
                p += 2;
            } else {
                // Any other backslash stays, and what follows it is read as text.
                *w++ = '\\';
                ++p;
            }
        } else if (b == '\r' || b == '\n') {
            *w++ = '\r';
            *w++ = '\n';
            p += b == '\r' && p + 1 < end && p[1] == '\n' ? 2 : 1;
        } else if (b < 0x80) {
            *w++ = char(b);
            ++p;
        } else {
            // One code point of valid UTF-8, one byte of the code page.
            char32_t cp = 0xFFFD;
            qsizetype length = 1;
            if (b >= 0xF0 && end - p >= 4) {
                cp = (char32_t(b & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) |
                     (char32_t(p[2] & 0x3F) << 6) | char32_t(p[3] & 0x3F);
                length = 4;
            } else if (b >= 0xE0 && b < 0xF0 && end - p >= 3) {
                cp = (char32_t(b & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) |
                     char32_t(p[2] & 0x3F);
                length = 3;
            } else if (b >= 0xC0 && b < 0xE0 && end - p >= 2) {
                cp = (char32_t(b & 0x1F) << 6) | char32_t(p[1] & 0x3F);
                length = 2;
            }
            const unsigned char byte =
                cp >= 0xA0 && cp <= 0xFF ? static_cast<unsigned char>(cp) : UnicodeToCp1252(cp);
            // Past Latin-1, a "?" is always a character the code page lacks.
            unheld += byte == static_cast<unsigned char>(Cp1252Unmappable);
            *w++ = char(byte);
            p += length;
        }
    }
    if (replaced)
        *replaced += unheld;
    return w;
}

void AppendCp1252FromUtf8(QByteArray& out, QByteArrayView utf8, TextEscapes escapes,
                          qsizetype* replaced) {
    // Each byte read gives at most one written, but a lone line break two:
    // room for a break in every eight bytes first, and for nothing but
    // breaks if that is not enough.
    const qsizetype start = out.size();
    for (const qsizetype room : {utf8.size() + utf8.size() / 8 + 8, 2 * utf8.size()}) {
        out.resize(start + room);
        char* const at = out.data() + start;
        if (const char* end = WriteCp1252FromUtf8(at, at + room, utf8, escapes, replaced)) {
            out.resize(end - out.constData());
            return;
        }
    }
}
