#pragma once

#include "register/AdressPost.h"

#include <QString>
#include <QStringList>

// One person as the exchange formats carry them: the seven texts of a record
// (the other members of fields are not used) and the comment, its line
// breaks as CR LF.
struct Person {
    AdressPost fields;
    QString comment;
};

// A person read from an import file, with the line the person begins on and
// what the reader could not carry over (a second telephone number, a
// property the register has no field for).
struct ReadPerson {
    Person person;
    int line = 0;
    QStringList notes;
};

// Why a file could not be read: the line and what is wrong there. A reader
// stops at the first such fault; nothing of the file is imported.
struct ReadFault {
    int line = 0;
    QString what;
};
