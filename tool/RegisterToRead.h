#pragma once

#include "register/Register.h"
#include "tool/Console.h"

#include <QString>

// The one way the commands that only read open their register
// (Register::OpenForReading): a Save As onto its names that was stopped
// part-way is finished or undone first, or read as that will leave it, and
// the command says so in one line on the console; a failure is the caller's
// to report.
// anyKind as Register::OpenForReading has it.
Expected<Register> OpenToRead(const Console& console, const QString& dataPath,
                              bool anyKind = false);
