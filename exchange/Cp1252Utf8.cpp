/*
 * Builds, on the first call, a table of each code-page byte's UTF-8 form and length, and hands
 * later calls the same table.
 */
#include "exchange/Cp1252Utf8.h"

#include "register/Cp1252.h"

#include <QString>

const std::array<Utf8OfByte, 256>& Utf8OfCp1252() {
    static const std::array<Utf8OfByte, 256> table = [] {
        std::array<Utf8OfByte, 256> t;
        for (int b = 0; b < 256; ++b) {
            const QByteArray utf8 =
                QString(Cp1252ToUnicode(static_cast<unsigned char>(b))).toUtf8();
            std::copy(utf8.cbegin(), utf8.cend(), t[b].bytes.begin());
            t[b].size = utf8.size();
        }
        return t;
    }();
    return table;
}
