#pragma once

#include "register/AdressPost.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A person read from an import file, with the line the person begins on.
// The card's own note is already the code page's bytes, as it will be
// stored: a full register's notes are 200 MB, and each is held as UTF-16 only
// while it is read. What the file holds beyond the record's boxes is in extras, one
// labelled line each ("Organisation: ..."), for the comment after the note;
// notes says what could not be carried over at all (a photo, a property of
// the card's program).
struct ReadPerson {
    AdressPost fields;             // the seven texts, as read
    QByteArray comment;            // code-page bytes, line breaks as CR LF
    qsizetype commentReplaced = 0; // characters of it that became "?"
    int line = 0;
    QStringList extras;
    QStringList notes;
};

// Why a file, or one card or row of it, could not be read: the line and
// what is wrong there, and the line the card or row begins on (0 for the
// file as a whole, or a line outside any card).
struct ReadFault {
    int line = 0;
    QString what;
    int begins = 0;
};

// What a reader took from a file: the people, and the cards or rows it
// skipped because they could not be read.
struct ReadPeople {
    QList<ReadPerson> people;
    QList<ReadFault> skipped;
};
