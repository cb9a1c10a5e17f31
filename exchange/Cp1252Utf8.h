#pragma once

#include "register/Cp1252.h"

// Writes one byte of the register's code page at w as UTF-8 (one to three
// bytes) and returns where it ends: the writers write stored texts straight
// from their bytes.
inline char* WriteUtf8OfCp1252(char* w, unsigned char byte) {
    const char16_t u = Cp1252ToUnicode(byte).unicode();
    if (u < 0x80) {
        *w++ = char(u);
    } else if (u < 0x800) {
        *w++ = char(0xC0 | (u >> 6));
        *w++ = char(0x80 | (u & 0x3F));
    } else {
        *w++ = char(0xE0 | (u >> 12));
        *w++ = char(0x80 | ((u >> 6) & 0x3F));
        *w++ = char(0x80 | (u & 0x3F));
    }
    return w;
}
