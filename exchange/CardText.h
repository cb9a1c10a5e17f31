#pragma once

#include "register/AdressPost.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <variant>

// Where a synced card's text meets a record: the record a card reads as, and
// what of a record's comment the card's note holds. Each in one place, so
// that the card's own properties for the comment's labelled lines (a further
// phone, a birthday) can take over from the note here alone.

struct CardRecord {
    AdressPost fields;  // the texts as an import stores them: trimmed, cut to their widths
    QByteArray comment; // code-page bytes, line breaks as CR LF
};

// The record one card (its text, UTF-8) reads as: its boxes as the import
// fills them, and its note followed by the labelled lines for what has no
// box, each line only once: a line the note holds already (a birthday the
// register wrote into the note earlier) is not added again. The reader's
// reason when the text is not one card that can be read.
std::variant<CardRecord, QString> ReadCardPerson(QByteArrayView utf8);

// What of a record's comment (code-page bytes) goes into its card's note.
QByteArrayView NoteForCard(QByteArrayView comment);

// Whether two comments say the same, as a card and the register keep them:
// the spaces at either end, which the import trims, aside.
bool SameComment(QByteArrayView a, QByteArrayView b);
