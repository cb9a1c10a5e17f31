#include "register/Cp1252.h"

#include <array>

namespace {

// 0x80-0x9F are the only bytes where Windows-1252 differs from Latin-1. The
// five bytes it leaves undefined map to the C1 controls of the same value, so
// every byte survives a round trip.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr std::array<char16_t, 256> MakeDecodeTable() {
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[b] = static_cast<char16_t>(b);
    for (int i = 0; i < 32; ++i)
        table[0x80 + i] = HighControls[i];
    return table;
}

constexpr std::array<char16_t, 256> DecodeTable = MakeDecodeTable();

} // namespace

QChar Cp1252ToUnicode(unsigned char byte) {
    return QChar(DecodeTable[byte]);
}

bool IsUndefinedInCp1252(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F && HighControls[byte - 0x80] == byte;
}

unsigned char UnicodeToCp1252(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<unsigned char>(codePoint);
    for (int i = 0; i < 32; ++i) {
        if (HighControls[i] == codePoint)
            return static_cast<unsigned char>(0x80 + i);
    }
    return Cp1252Unmappable;
}

void AppendFromCp1252(QString& out, const char* bytes, qsizetype size) {
    const qsizetype start = out.size();
    out.resize(start + size);
    QChar* dest = out.data() + start;
    for (qsizetype i = 0; i < size; ++i)
        dest[i] = QChar(DecodeTable[static_cast<unsigned char>(bytes[i])]);
}

QString FromCp1252(const char* bytes, qsizetype size) {
    QString out;
    AppendFromCp1252(out, bytes, size);
    return out;
}

QByteArray ToCp1252(QStringView text, qsizetype* replaced) {
    // Most text is ASCII or Latin-1 and takes its byte straight; only the
    // rest goes by way of the table.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    qsizetype unheld = 0;
    const char16_t* c = text.utf16();
    const char16_t* const end = c + text.size();
    for (; c != end; ++c) {
        const char16_t u = *c;
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            *out++ = char(u);
            continue;
        }
        // A pair of surrogates is one character; the code page holds no
        // surrogate, so the pair, or one without its other half, is one "?".
        if (QChar::isHighSurrogate(u) && c + 1 != end && QChar::isLowSurrogate(c[1]))
            ++c;
        const unsigned char byte = UnicodeToCp1252(u);
        // Past Latin-1, a "?" is always a character the code page lacks.
        unheld += byte == static_cast<unsigned char>(Cp1252Unmappable);
        *out++ = char(byte);
    }
    bytes.truncate(out - bytes.constData());
    if (replaced)
        *replaced = unheld;
    return bytes;
}

qsizetype Cp1252Length(QStringView text) {
    qsizetype pairs = 0;
    const char16_t* c = text.utf16();
    const char16_t* const end = c + text.size();
    for (; c != end; ++c) {
        if (QChar::isHighSurrogate(*c) && c + 1 != end && QChar::isLowSurrogate(c[1])) {
            ++pairs;
            ++c;
        }
    }
    return text.size() - pairs;
}

QString Cp1252Representable(QStringView text) {
    const QByteArray bytes = ToCp1252(text);
    return FromCp1252(bytes.constData(), bytes.size());
}
