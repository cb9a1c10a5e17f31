#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// Text in the register files is 8-bit Windows-1252, one byte per character.
// A 256-entry table both ways: it is several times faster than a codec object
// for the short fields of a slot, and lets unrepresentable characters become
// "?" rather than the codec's substitute byte.

inline constexpr char Cp1252Unmappable = '?';

QChar Cp1252ToUnicode(unsigned char byte);

// The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D). They decode to the C1 controls of the same value.
bool IsUndefinedInCp1252(unsigned char byte);
inline bool IsUndefinedInCp1252(QChar decoded) {
    return decoded.unicode() >= 0x80 && decoded.unicode() <= 0x9F &&
           IsUndefinedInCp1252(static_cast<unsigned char>(decoded.unicode()));
}

// The byte for one Unicode code point, or Cp1252Unmappable when the code page
// has no such character.
unsigned char UnicodeToCp1252(char32_t codePoint);

// Appends the decoded bytes to out.
void AppendFromCp1252(QString& out, const char* bytes, qsizetype size);
QString FromCp1252(const char* bytes, qsizetype size);
inline QString FromCp1252(const QByteArray& bytes) {
    return FromCp1252(bytes.constData(), bytes.size());
}

// One byte per code point: a character outside the Basic Multilingual Plane
// (a surrogate pair) is one character and becomes one "?". With replaced, also
// the number of characters that became "?" because the code page cannot hold
// them (a "?" of the text's own is not one of them).
QByteArray ToCp1252(QStringView text, qsizetype* replaced = nullptr);

// The number of bytes ToCp1252 gives for text.
qsizetype Cp1252Length(QStringView text);

// The text as it reads back after a round trip through the code page: every
// character the code page cannot hold becomes "?".
QString Cp1252Representable(QStringView text);
