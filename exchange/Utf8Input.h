#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// The text of an import file.

// UTF-8 without the byte order mark at its start, if there is one.
QByteArrayView WithoutByteOrderMark(QByteArrayView utf8);

// The bytes as UTF-8 (a byte order mark at their start is passed over), or
// no text when they are not valid UTF-8.
std::optional<QString> DecodeUtf8(QByteArrayView bytes);

enum class InputEncoding { Utf8, Utf16, Cp1252 };

// Whether bytes are valid UTF-8; a large text is tested in parts side by
// side (ReadInParts.h; parts 0: as many as PartsFor says).
bool IsValidUtf8(QByteArrayView bytes, int parts = 0);

struct InputText {
    QString text;
    InputEncoding encoding = InputEncoding::Utf8;
};

// How DecodeImportText reads the bytes: UTF-8 with or without a byte order
// mark, UTF-16 with one, and otherwise Windows-1252: contact programs on
// Windows write their own code page, and every byte decodes in it (the five
// it leaves undefined as the C1 controls of the same value).
InputEncoding ImportEncodingOf(QByteArrayView bytes);
InputText DecodeImportText(QByteArrayView bytes);

// A decoded text as UTF-8 for the readers, which read UTF-8; a surrogate
// without its other half (UTF-16 can hold one) becomes U+FFFD.
QByteArray ReaderUtf8(QStringView text);

// Bytes a card gave in a character set of its own (CHARSET=, with
// quoted-printable): UTF-8 and the sets Qt knows by name; an unknown or
// missing name is read as DecodeImportText reads a file.
QString DecodeCharset(QByteArrayView bytes, QStringView charset);
