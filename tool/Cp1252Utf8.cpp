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

template <Format F> const std::array<Utf8Char, 256>& Utf8Table() {
    static const std::array<Utf8Char, 256> table = [] {
        std::array<Utf8Char, 256> t;
        for (int b = 0; b < 256; ++b) {
            const QByteArray utf8 =
                QString(Cp1252ToUnicode(static_cast<unsigned char>(b))).toUtf8();
            const bool special = F == Format::VCard ? ((b < 0x20 && b != '\t') || b == '\\' ||
                                                       b == ',' || b == ';' || b == 0x7F)
                                                    : b == '"';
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

void AppendCsvFieldFromCp1252(QByteArray& out, QByteArrayView cp1252) {
    const auto& table = Utf8Table<Format::Csv>();
    const bool quoted = std::any_of(cp1252.begin(), cp1252.end(), [](char c) {
        return c == ',' || c == '"' || c == '\r' || c == '\n';
    });
    char* w = Room(out, cp1252.size());
    if (quoted)
        *w++ = '"';
    for (const char* p = cp1252.begin(); p < cp1252.end(); ++p) {
        const Utf8Char& c = table[static_cast<unsigned char>(*p)];
        if (c.size > 0) {
            std::memcpy(w, c.bytes.data(), 4);
            w += c.size;
        } else {
            *w++ = '"';
            *w++ = '"';
        }
    }
    if (quoted)
        *w++ = '"';
    Finish(out, w);
}
