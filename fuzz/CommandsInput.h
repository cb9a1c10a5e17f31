#pragma once

// The commands target's input: the lengths of the data file, the comments
// file and the import file (16 bits each, little-endian), their bytes, then
// two bytes per command: which, and its argument. fuzz_commands reads it,
// fuzz_seeds writes it.

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>

struct CommandsInput {
    QByteArray data;
    QByteArray comments;
    QByteArray importFile;
    QByteArray commands; // pairs: command, argument
};

inline CommandsInput SplitCommandsInput(const std::uint8_t* bytes, std::size_t size) {
    CommandsInput input;
    if (size < 6)
        return input;
    const char* at = reinterpret_cast<const char*>(bytes + 6);
    std::size_t rest = size - 6;
    const auto take = [&](std::size_t wanted) {
        const std::size_t n = std::min(wanted, rest);
        QByteArray part(at, qsizetype(n));
        at += n;
        rest -= n;
        return part;
    };
    input.data = take(bytes[0] | (bytes[1] << 8));
    input.comments = take(bytes[2] | (bytes[3] << 8));
    input.importFile = take(bytes[4] | (bytes[5] << 8));
    input.commands = take(rest);
    return input;
}

inline QByteArray JoinCommandsInput(const CommandsInput& input) {
    QByteArray out;
    for (const QByteArray* part : {&input.data, &input.comments, &input.importFile}) {
        out.append(char(part->size() & 0xFF));
        out.append(char((part->size() >> 8) & 0xFF));
    }
    return out + input.data + input.comments + input.importFile + input.commands;
}
