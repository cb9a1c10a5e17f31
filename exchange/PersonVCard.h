#pragma once

#include "exchange/ImportText.h"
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

// Appends the person's card. *dropped is set when a text held characters a
// vCard cannot carry (controls other than tab), which were left out. An empty
// uid writes no UID line.
void AppendPersonVCard(QByteArray& out, const Person& person, VCardVersion version,
                       QByteArrayView uid, bool* dropped);
// The same for a record and its comment's code-page bytes as stored, for
// export: no detour through a QString for the comment.
void AppendRecordVCard(QByteArray& out, const AdressPost& fields, QByteArrayView commentCp1252,
                       VCardVersion version, QByteArrayView uid, bool* dropped);

// The people of a vCard file of any version. The preferred TEL, EMAIL and ADR
// (or the first) fill the boxes; the others, and what has no box of its own,
// go into each person's extras. Cards that cannot be read are in skipped.
std::variant<ReadPeople, ReadFault> ReadPeopleVCard(QStringView text);
// The same for a file's text as import reads it, a large one in parts side
// by side (ReadInParts.h; parts 0: as many as PartsFor says): the notes are
// kept in the text's own memory (ImportText::Part::keepNote), and must not
// outlive it.
std::variant<ReadPeople, ReadFault> ReadPeopleVCard(ImportText& text, int parts = 0);

// How strongly a phone, e-mail or address is preferred, lower first: the
// one an import puts in the box is the lowest, the first of equals.
int PreferenceRank(const VCardProperty& property);
