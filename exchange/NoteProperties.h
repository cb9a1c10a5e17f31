#pragma once

#include "register/AdressPost.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// What import keeps in a comment as labelled lines ("Telefon (mobil): 070-...",
// "Organisation: ..."; ImportedContact.h), read back, so that an export gives
// each its own vCard property again and a program that reads the card finds a
// second phone as a phone, not as prose. Each rule is callable on its own: a
// sync turns the same lines into the same properties.

// One labelled line: "Label (kind, kind): value".
struct LabelledLine {
    QString label;
    QStringList kinds; // as written between the parentheses
    QString value;
};
std::optional<LabelledLine> ReadLabelledLine(QStringView line);

// A vCard property for a line: its name, its TYPE values (vCard's words),
// and a label of the user's own for the kinds vCard has no word for (written
// as Apple's programs write one, itemN.X-ABLabel, which import reads back);
// the value still to be escaped, or already split into components.
struct NoteProperty {
    QString name;
    QStringList types;
    QString label;
    QStringList components; // one for a plain value
};

// One rule each; nothing for a line of another label, or a value the
// property cannot carry (a birthday that is not a date).
std::optional<NoteProperty> PhoneOfLine(const LabelledLine& line);
std::optional<NoteProperty> EmailOfLine(const LabelledLine& line);
std::optional<NoteProperty> AddressOfLine(const LabelledLine& line);
std::optional<NoteProperty> BirthdayOfLine(const LabelledLine& line);
std::optional<NoteProperty> OrganisationOfLine(const LabelledLine& line);
std::optional<NoteProperty> TitleOfLine(const LabelledLine& line);
std::optional<NoteProperty> WebOfLine(const LabelledLine& line);
std::optional<NoteProperty> NicknameOfLine(const LabelledLine& line);
// Any of the rules above.
std::optional<NoteProperty> PropertyOfLine(const LabelledLine& line);

// Where a line stands among those a card carries as properties of their
// own, in the order a card writes them and import writes them back (phones,
// e-mails, the region and country of the record's address, further
// addresses, organisation, title, birthday, web address, nickname), or -1
// for a line no property carries for this record: only a line that comes
// back from the property as the very same line, and a phone, e-mail or
// address only beside the record's own, which stays the one in its box.
int CarriedRank(QStringView line, const AdressPost& record);

// A comment as a card carries it: the properties of the labelled lines at
// its end that import wrote there (CarriedRank, in its order), the region
// and country of the record's own address, and what comes before them, the
// note. Read back, the note and the lines the properties give are the same
// comment again.
struct CommentAsCard {
    QList<NoteProperty> properties;
    QString region, country;
    QString note; // line breaks as in the comment
};
CommentAsCard SplitComment(QStringView comment, const AdressPost& record);

// Whether a comment may hold such lines at all: false lets an export take
// the comment's bytes to the note unchanged. The comment as the code page's
// bytes.
bool MayHoldLabelledLines(QByteArrayView commentCp1252);
