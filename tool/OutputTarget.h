#pragma once

#include "register/PlatformFile.h"
#include "register/Register.h"

#include <QString>

#include <variant>

// Where export -o and compact -o may write. An output never replaces, or
// creates in the place of, a file of a register: a register is only ever
// changed through its own operations, and a window that has it open would
// go on writing into a file that is no longer its own.

enum class OutputClash {
    ReadDataFile,     // the data file of the register being read, by any name or link
    ReadCommentsFile, // its comments file, also where that does not exist yet
    OpenRegister,     // a file that a window or another adress holds open
    RegisterData,     // the data file of another register
    RegisterComments, // the comments file of another register (other: its data file)
    NotOrdinary,      // a pipe, a device, a socket or a folder
};

struct OutputRefusal {
    OutputClash clash;
    QString path;   // the output as named
    QString other;  // the file it belongs with, where there is one
    QString reason; // the system's or the register's words, for NotOrdinary and OpenRegister
};

// Either the lock of the file now at path (none for a new file), held so that
// no window opens it while it is being replaced, or why path is refused.
std::variant<HeldLock, OutputRefusal> ClaimOutput(const QString& path, const Register& read);

// What the user is told for a refusal.
QString RefusalMessage(const OutputRefusal& refusal);
