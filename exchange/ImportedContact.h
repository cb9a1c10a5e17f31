#pragma once

#include "exchange/Person.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// A contact as a vCard or a contact program's CSV holds it, before it is
// fitted to the register's boxes: several phones, e-mails and addresses, each
// with its kind and how strongly it is preferred, the parts of a name, and
// the rest as labelled lines for the comment. Both readers fill one in; the
// choice of what goes into which box is made here, once.

struct ContactValue {
    QString value;
    QStringList kinds; // Swedish words: "arbete", "mobil"
    int rank = 1000;   // lower is preferred; ties go to the first
};

struct ContactAddress {
    QStringList kinds;
    QString box, extended, street, locality, region, code, country;
    QString formatted; // the whole address as one text, when that is all there is
    int rank = 1000;

    bool isEmpty() const;
};

struct ImportedContact {
    QString family, given, middle, prefix, suffix;
    QString formatted; // the name as shown (FN); the surname when there is no other
    QList<ContactValue> phones, emails;
    QList<ContactAddress> addresses;
    QByteArray note;             // the card's own note as code-page bytes, line breaks as CR LF
    qsizetype noteReplaced = 0;  // characters of the note that became "?"
    QStringList extras;          // "Organisation: ..." lines, in the file's order
    QStringList leftOut;         // what has no place at all (a photo), for the report
    QStringList unreadable;      // properties left out for what they hold, for the report
    bool isOrganisation = false; // the card is of a company (KIND:org), not a person

    // The note from its text, escapes undone.
    void setNote(QStringView text);

    // One labelled line for the comment; an empty value adds nothing.
    void addExtra(QStringView label, QStringView value);
};

// The Swedish word for a kind of phone, e-mail or address as vCard's TYPE and
// the contact programs' labels name it ("cell", "* Home", "Work"), or an
// empty text for a kind that says nothing to the user (voice, internet, pref).
QString KindWord(QStringView type);

// The labels of the comment's lines, in Swedish: they are stored in the
// register with the text they label.
namespace Label {
inline const QString Phone = QStringLiteral("Telefon");
inline const QString Email = QStringLiteral("E-post");
inline const QString Address = QStringLiteral("Adress");
inline const QString AddressMore = QStringLiteral("Adresstillägg");
inline const QString Region = QStringLiteral("Region");
inline const QString Country = QStringLiteral("Land");
inline const QString Name = QStringLiteral("Namn");
inline const QString NamePrefix = QStringLiteral("Titel före namnet");
inline const QString NameSuffix = QStringLiteral("Efter namnet");
inline const QString Nickname = QStringLiteral("Smeknamn");
inline const QString Organisation = QStringLiteral("Organisation");
inline const QString Department = QStringLiteral("Avdelning");
inline const QString Title = QStringLiteral("Titel");
inline const QString Role = QStringLiteral("Roll");
inline const QString Birthday = QStringLiteral("Födelsedag");
inline const QString Anniversary = QStringLiteral("Årsdag");
inline const QString Web = QStringLiteral("Webbadress");
inline const QString Groups = QStringLiteral("Grupper");
inline const QString Chat = QStringLiteral("Chatt");
inline const QString Gender = QStringLiteral("Kön");
inline const QString Related = QStringLiteral("Relation");
inline const QString Note = QStringLiteral("Anteckning");
inline const QString Date = QStringLiteral("Datum");
inline const QString Photo = QStringLiteral("Foto");
} // namespace Label

// The person for the register: the preferred phone, e-mail and address in
// their boxes, the rest in extras after the card's note.
ReadPerson FinishContact(ImportedContact contact, int line);

// A text for the comment as the code page's bytes, each line break (a lone
// LF or CR, or CR LF) as CR LF, as the comments box holds them; *replaced is
// set to the number of characters that became "?" (see ToCp1252).
QByteArray CommentBytes(QStringView text, qsizetype* replaced);

// Whether UTF-8 holds a control character other than tab and the line
// breaks (CR, LF): such a card or row is not read.
bool HasControlCharacter(QByteArrayView utf8);
