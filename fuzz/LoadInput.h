#pragma once

// The load target's input: one flags byte, the data file's length (16 bits,
// little-endian), the data file's bytes, then the comments file's bytes.
// fuzz_load reads it, fuzz_seeds writes it. A flags byte of FF also has a
// register of more live records than the list can hold listed.

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>

struct LoadInput {
    bool upperCaseExtension = false; // comments file made as New makes it, "CMT"
    int slotsPerRead = 1;            // 1 to 16: the chunk size the list reads with
    bool tooManyLive = false;        // flags FF
    QByteArray data;
    QByteArray comments;
};

inline LoadInput SplitLoadInput(const std::uint8_t* bytes, std::size_t size) {
    LoadInput input;
    if (size < 3) {
        input.data = QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size));
        return input;
    }
    input.upperCaseExtension = (bytes[0] & 1) != 0;
    input.slotsPerRead = ((bytes[0] >> 1) & 15) + 1;
    input.tooManyLive = bytes[0] == 0xFF;
    const std::size_t rest = size - 3;
    const std::size_t dataLength = std::min<std::size_t>(bytes[1] | (bytes[2] << 8), rest);
    const char* start = reinterpret_cast<const char*>(bytes + 3);
    input.data = QByteArray(start, qsizetype(dataLength));
    input.comments = QByteArray(start + dataLength, qsizetype(rest - dataLength));
    return input;
}

inline QByteArray JoinLoadInput(const LoadInput& input) {
    QByteArray out;
    out.append(input.tooManyLive ? char(0xFF)
                                 : char((input.upperCaseExtension ? 1 : 0) |
                                        ((input.slotsPerRead - 1) & 15) << 1));
    out.append(char(input.data.size() & 0xFF));
    out.append(char((input.data.size() >> 8) & 0xFF));
    return out + input.data + input.comments;
}
