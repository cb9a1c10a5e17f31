#pragma once

#include "register/AdressPost.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QList>
#include <QString>

#include <variant>

// One card of a vdir (a folder of vCards, one card to a file) as a sync
// reads it and writes it back: where each of its content lines lies in the
// file, which of them hold what the register has boxes for, and the record
// the card reads as. A card is read in one pass over its file and only its
// text lines are kept: a photo, however large, is passed over.

// One content line with the lines that continue it (folded), as it lies in
// the file.
struct CardLine {
    qint64 at = 0;   // offset in the file
    qint64 size = 0; // bytes, the line ends included
    QByteArray name; // property name, upper case, without its group
};

struct VdirCard {
    QByteArray uid;    // as the card's UID line holds it, unescaped of nothing
    QByteArray digest; // of all the file's bytes
    QList<CardLine> lines;
    bool lfOnly = false;   // its lines end in LF alone (cards that came from a server)
    bool version4 = false; // a vCard 4.0, whose TEL is a URI unless it says otherwise
    // The record the card reads as, as an import would store it: the texts
    // trimmed and cut to their widths, the comment as code-page bytes.
    AdressPost fields;
    QByteArray comment;
    // The lines that hold what the boxes show; -1 where the card has none.
    int nameLine = -1, formattedLine = -1, addressLine = -1, phoneLine = -1, emailLine = -1,
        noteLine = -1;
};

// Why a card file was not read, for the report; the card stays as it is.
struct CardUnreadable {
    QString reason;
};

// The longest content line whose text is read (a note, an address). A longer
// one, like a photo, is passed over: the register keeps no such text.
inline constexpr qint64 MaxReadCardLine = 256 * 1024;

// Reads the card in file (open for reading, at its start).
std::variant<VdirCard, CardUnreadable> ReadVdirCard(QIODevice& file);

// The digest of a card's bytes, as VdirCard::digest has it.
QByteArray CardDigest(QByteArrayView bytes);

// The card for record and its comment (code-page bytes): without old, a new
// card as export writes one (vCard 3.0) with uid; with old (and oldBytes, its
// file's whole content), old with only the lines changed whose boxes the
// record now fills differently, every other line (a photo, a birthday, a
// third phone) kept byte for byte.
QByteArray CardForRecord(const AdressPost& record, QByteArrayView comment, QByteArrayView uid,
                         const VdirCard* old = nullptr, QByteArrayView oldBytes = {});

// Whether the card reads as record with comment: a sync has nothing to carry
// between them.
bool CardHolds(const VdirCard& card, const AdressPost& record, QByteArrayView comment);
