#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The text of an import file.

enum class InputEncoding { Utf8, Utf16, Cp1252 };

// A file's text as the readers take it: UTF-8, without a byte order mark.
struct InputText {
    QByteArray utf8;
    InputEncoding encoding = InputEncoding::Utf8;
};

// How an import file's bytes are read: UTF-8 with or without a byte order
// mark (taken as it is), UTF-16 with one, and otherwise Windows-1252: contact
// programs on Windows write their own code page, and every byte decodes in
// it (the five it leaves undefined as the C1 controls of the same value).
// A surrogate without its other half (UTF-16 can hold one) becomes U+FFFD,
// a character the code page cannot hold, rather than the "?" of the file's
// own that QString::toUtf8 would make of it.
InputText DecodeImportText(QByteArray bytes);

// Bytes a card gave in a character set of its own (CHARSET=, with
// quoted-printable): UTF-8 and the sets Qt knows by name; an unknown or
// missing name is read as DecodeImportText reads a file.
QString DecodeCharset(QByteArrayView bytes, QStringView charset);
