#pragma once

#include "tool/Person.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QStringView>

#include <variant>

// People as vCard 4.0: N (surname; first name), FN, ADR (street, locality,
// postal code), TEL, EMAIL and NOTE with the comment.

// Appends the person's card. *dropped is set when a text held characters a
// vCard cannot carry (controls other than tab), which were left out.
void AppendPersonVCard(QByteArray& out, const Person& person, bool* dropped);
// The same for a record and its comment's code-page bytes as stored, for
// export: no detour through a QString for the comment.
void AppendRecordVCard(QByteArray& out, const AdressPost& fields, QByteArrayView commentCp1252,
                       bool* dropped);

// The people of a vCard file (3.0 or 4.0). Of several TEL, EMAIL, ADR or NOTE
// lines the first is taken; what was passed over is in each person's notes.
std::variant<QList<ReadPerson>, ReadFault> ReadPeopleVCard(QStringView text);
