#pragma once

#include "tool/Person.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <variant>

// vCard (RFC 6350, and the 3.0 of RFC 2426, which writes the same) as
// content lines: NAME;PARAM=...:VALUE, folded at 75 octets by a line break
// and one space or tab, grouped in BEGIN:VCARD ... END:VCARD.

struct VCardProperty {
    QString name;   // upper case, without its group
    QString params; // as written, without the leading ";"
    QString value;  // as written: still escaped
    int line = 0;
};

struct VCardCard {
    QList<VCardProperty> properties; // without BEGIN, END and VERSION
    QString version;
    int line = 0; // of its BEGIN
};

// Every card of text. Strict: a line outside a card, a card left open, one
// nested in another, a line without a name or a colon, a version other than
// 3.0 or 4.0, and a control character in a value are faults. Lines may end in
// CR LF or LF.
std::variant<QList<VCardCard>, ReadFault> ParseVCards(QStringView text);

// A text value unescaped: \\ \, \; \: and \n (or \N) become \ , ; : and a
// line break (CR LF); any other backslash stays as written.
QString UnescapeText(QStringView value);

// The components of a structured value (N, ADR): split at each ";" that is
// not escaped, each component unescaped.
QStringList SplitComponents(QStringView value);

// A text value escaped for writing: backslash, comma and semicolon get a
// backslash, each line break (CR LF, or a lone CR or LF) becomes \n.
// Characters a vCard cannot carry (controls other than tab) are left out, and
// *dropped is set when there were any.
QString EscapeText(QStringView text, bool* dropped);

// Appends one content line, name and value as given (the value already
// escaped), as UTF-8 folded at 75 octets without splitting a character, and
// ended by CR LF.
void AppendContentLine(QByteArray& out, QStringView nameAndParams, QStringView value);
// The same with both already UTF-8.
void AppendContentLineUtf8(QByteArray& out, QByteArrayView nameAndParams, QByteArrayView value);
