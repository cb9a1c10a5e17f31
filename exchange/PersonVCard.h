#pragma once

#include "exchange/Person.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <variant>

// People as vCard: N (surname; first name), FN, UID, ADR (street, locality,
// postal code), TEL, EMAIL and NOTE with the comment. Version 3.0 is what
// most contact programs read; 4.0 on request.

enum class VCardVersion { V3, V4 };

struct VCardProperty;

// A card's UID, the same for a record in every export: a name-based UUID of
// the register's identity (its data file's canonical path) and the slot, so
// that a program that keeps cards by UID updates its copy of a person rather
// than adding another.
QByteArray RecordUid(QStringView registerIdentity, qint32 slot);

// Appends the card of a record and its comment's code-page bytes as stored.
// *dropped is set when a text held characters a vCard cannot carry (controls
// other than tab), which were left out. An empty uid writes no UID line.
void AppendRecordVCard(QByteArray& out, const AdressPost& fields, QByteArrayView commentCp1252,
                       VCardVersion version, QByteArrayView uid, bool* dropped);

// The people of a vCard file of any version, as UTF-8. The preferred TEL,
// EMAIL and ADR (or the first) fill the boxes; the others, and what has no box
// of its own, go into each person's extras. Cards that cannot be read are in
// skipped.
std::variant<ReadPeople, ReadFault> ReadPeopleVCard(QByteArrayView utf8);

// How strongly a phone, e-mail or address is preferred, lower first: the
// one an import puts in the box is the lowest, the first of equals.
int PreferenceRank(const VCardProperty& property);
