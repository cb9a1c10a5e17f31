#pragma once

#include <QtGlobal>

#include <array>
#include <cstring>

// The writers write stored texts straight from the code page's bytes: for
// each byte its UTF-8 form (the register's mapping, Cp1252ToUnicode),
// padded to four bytes so that it is copied whole whatever its length. A
// full register's comments are 200 MB, and this copy is most of an export.
struct Utf8OfByte {
    std::array<char, 4> bytes{};
    qsizetype size = 0;
};
const std::array<Utf8OfByte, 256>& Utf8OfCp1252();

// Writes the UTF-8 of one byte at w; returns where it ends.
inline char* WriteUtf8OfCp1252(char* w, const std::array<Utf8OfByte, 256>& table,
                               unsigned char byte) {
    std::memcpy(w, table[byte].bytes.data(), 4);
    return w + table[byte].size;
}
