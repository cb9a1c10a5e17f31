#pragma once

#include <QCollator>
#include <QString>
#include <QStringView>

// The order of people in the list, and the text each is listed by. The window,
// its search and the command-line tool all take them from here, so that they
// agree on who comes before whom and on what a name begins with.

// The one comparison that orders the list and decides the search: Swedish,
// the program's language, whatever the user's locale, without regard to case.
QCollator ListCollator();

// "surname, first name": the text of a list entry. The load builds it from
// the stored fields, a save from the boxes as typed; the format is this one.
QString ListEntryText(QStringView surname, QStringView firstName);

// The text followed by what collates after every character an entry can
// hold: no entry that begins with the text sorts at or after it. ICU gives
// U+FFFF the highest weight there is; the Win32 collation (QCollator on
// Windows) gives U+FFFF none, and there the code point U+10FFFF that follows
// it weighs more than every letter.
QString PastAllBeginnings(const QString& typed);

// A typed text to be compared with the beginnings of list entries. The entries
// that begin with it under ListCollator() are those from the text itself up to
// PastAllBeginnings(text). Comparing each entry whole with these two bounds
// keeps a search in step with the order of the list; cutting entries to the
// text's length does not (an accent, "ß" or "þ" cut off can move a beginning
// out of order).
struct NameBeginning {
    explicit NameBeginning(const QString& typed) : text(typed), pastEnd(PastAllBeginnings(typed)) {}
    QString text;
    QString pastEnd;
};

// > 0 when the entry sorts before the typed text, < 0 when at or after
// PastAllBeginnings(text), 0 when between the two. Between the bounds also
// lie entries that begin with the same letters but other accents ("Éa" lies
// between "e" and the bound past "e"): NameBeginsWith tells them apart.
int CompareBeginning(const QCollator& collator, const QString& entry,
                     const NameBeginning& beginning);

// Whether entry begins with the typed text: some beginning of it that ends
// between two characters (never between a letter and its combining accent)
// equals the text under collator, where case does not count and accents do.
bool NameBeginsWith(const QCollator& collator, const QString& entry, const QString& typed);
