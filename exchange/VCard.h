#pragma once

#include "exchange/Person.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

// vCard as phones and mail programs write it: versions 2.1, 3.0 (RFC 2426)
// and 4.0 (RFC 6350), or no VERSION at all; content lines
// [GROUP.]NAME;PARAM=...:VALUE, folded by a line break and one space or tab;
// lines ended by CR LF, LF, CR, or the CR CR LF some phones write; values in
// quoted-printable with soft line breaks ("=" at a line's end) and a
// CHARSET= of their own.

struct VCardParam {
    QString name;       // upper case; a 2.1 parameter without "=" is a TYPE (or an ENCODING)
    QStringList values; // as written, split at commas, quotes removed
};

struct VCardProperty {
    QString group; // "item1" of item1.TEL, as written; empty without one
    QString name;  // upper case, without its group
    QList<VCardParam> params;
    QByteArray value; // UTF-8 as written: still escaped and encoded
    int line = 0;
    bool control = false; // the line as written holds a control character

    // The first value of a parameter, or an empty text.
    QString param(QStringView name) const;
    // Whether TYPE (in any of its forms) holds the value, in any case.
    bool hasType(QStringView type) const;
    // Every TYPE value, lower case.
    QStringList types() const;
    bool isQuotedPrintable() const;
    bool isBinary() const; // BASE64 or ENCODING=B
};

struct VCardCard {
    QList<VCardProperty> properties; // without BEGIN, END and VERSION
    QString version;                 // empty when the card gives none
    int line = 0;                    // of its BEGIN

    bool isVersion21() const;
};

// Calls card for each card of text (UTF-8) that reads as one, its lines
// numbered from 1. A card with a line that is not a content line (no name, no
// colon, a control character) or that never ends is passed over and added to
// skipped with its line, as are lines outside any card; the cards after it
// are still read. A text that holds no card at all, but something else, is
// not a vCard file: the fault is returned, and skipped cleared.
std::optional<ReadFault> WalkVCards(QByteArrayView text,
                                    const std::function<void(VCardCard&&)>& card,
                                    QList<ReadFault>& skipped);

// Where a content line's name and parameters end: the first ":" outside
// double quotes, or -1.
qsizetype ValueColon(QByteArrayView line);

// The value as text, with its transfer encoding undone: quoted-printable
// decoded and its bytes read in the property's CHARSET. Still escaped.
QString DecodedValue(const VCardProperty& property);

// A text value unescaped: \\ \, \; \: and \n (or \N) become \ , ; : and a
// line break (CR LF); any other backslash stays as written. In 2.1, where
// only ";" is escaped, \n stays as written.
QString UnescapeText(QStringView value, bool version21 = false);

// The components of a structured value (N, ADR, ORG): split at each ";" that
// is not escaped, each component unescaped.
QStringList SplitComponents(QStringView value, bool version21 = false);

// Appends a text value in the register's code page as written: UTF-8,
// backslash, comma and semicolon with a backslash before them, each line
// break (CR LF, or a lone CR or LF) as \n. Characters a vCard cannot carry
// (controls other than tab) are left out, and *dropped is set when there were
// any.
void AppendVCardText(QByteArray& out, QByteArrayView cp1252, bool* dropped);

// Appends one content line, name and value as given (the value already
// escaped, UTF-8), folded at 75 octets without splitting a character, and
// ended by CR LF.
void AppendContentLine(QByteArray& out, QByteArrayView nameAndParams, QByteArrayView value);
