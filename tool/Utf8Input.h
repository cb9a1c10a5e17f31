#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The text of an import file, which must be UTF-8 (a byte order mark at its
// start is passed over). No text when the bytes are not valid UTF-8: a file
// in another encoding would otherwise import as garbled names.
std::optional<QString> DecodeUtf8(const QByteArray& bytes);
