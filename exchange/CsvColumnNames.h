#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Columns as Swedish spreadsheets and the mail programs name them: Swedish
// headings ("E-post", "Mobil", "Gatuadress", "Namn", "Övrigt"), Outlook's
// Swedish export ("Gatuadress (hem)", "Telefon (arbete)") and Thunderbird's
// in English and Swedish ("Primary Email", "Home ZipCode", "Primär e-post").
// Case, hyphens, spaces and underscores in a heading do not count.

enum class ColumnHolds {
    Family,
    Given,
    Middle,
    WholeName,   // the whole name in one: "Anna Berg" or "Berg, Anna"
    DisplayName, // the name as shown, beside the parts
    Prefix,
    Phone,
    Email,
    Street,
    Street2, // a second address line
    Locality,
    Region,
    PostalCode,
    Country,
    Note,
    Extra,  // a labelled line for the comment
    Ignore, // what says nothing to the user ("E-posttyp: SMTP")
    // Thunderbird's birthday in three columns, read as one date.
    BirthYear,
    BirthMonth,
    BirthDay,
};

struct ColumnName {
    ColumnHolds holds = ColumnHolds::Extra;
    QString label;     // of an extra
    QStringList kinds; // of a phone, e-mail or address: "mobil", "hem"
    int rank = 1000;   // lower is preferred for the box
    QString group;     // the address a part belongs to; empty for the register's own
};

// What a column of that heading holds, or nothing for a heading this table
// does not know (the contact programs' English ones are read elsewhere).
std::optional<ColumnName> NamedColumn(QStringView heading);

// The whole name of one column in its parts, as a Swedish reader reads it:
// "Berg, Anna" surname first by the comma, otherwise the last word the
// surname (with its particles: "von Essen") and the rest the first names.
struct NameParts {
    QString family, given;
};
NameParts SplitWholeName(QStringView name);
