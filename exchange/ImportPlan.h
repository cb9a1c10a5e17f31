#pragma once

#include "exchange/Person.h"
#include "register/AdressPost.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What import stores for each person read from a file, worked out before
// anything is written, and what that changes: as OK stores a new record, the
// texts are trimmed of spaces, characters the code page cannot hold become
// "?" and each field is cut to its width.

struct PlannedRecord {
    AdressPost record;   // the texts as they will read back; no comment position yet
    QByteArray comment;  // the code-page bytes as they will be appended
    QString listText;    // "surname, first name" of the stored record
    int line = 0;        // where the person began in the file
    QStringList changes; // cut, replaced, left out: one line each
};

// A person of the file who is already in the register, or earlier in the
// same file (SamePerson): not added again unless asked to.
struct KnownPerson {
    int line = 0;       // where the person began in the file
    QString listText;   // as the record would be listed
    qint32 slot = 0;    // the register's record; 0 when the other is in the file
    int sameAsLine = 0; // the line of the same person earlier in the file
    QString sameAs;     // the list text of the register's record or the earlier person
};

struct ImportPlan {
    QList<PlannedRecord> records;
    QList<ReadPerson> skipped; // nothing to store: every text empty
    QList<KnownPerson> known;  // set aside from records, or added anyway
    bool knownAdded = false;   // the known are in records all the same
};

// The people as the readers give them: each comment is code-page bytes with
// CR LF line breaks already (FinishContact), so only the extras are brought
// to the code page here. Each comment's bytes are taken over, not copied,
// from people handed over whole (moved).
ImportPlan PlanImport(QList<ReadPerson> people);
