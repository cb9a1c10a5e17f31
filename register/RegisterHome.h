#pragma once

#include <QString>

// Where the default register, Adress.dat with Adress.cmt, is kept. A portable
// installation (a folder of the user's own, the Windows zip) keeps it beside
// the program; a system installation, whose program folder is not the
// user's to write, keeps it in the user's own data folder, one per user.
enum class RegisterPlace { BesideProgram, UserData };

// The place this build was made for (a CMake option chooses it).
RegisterPlace BuiltRegisterPlace();

// The folder that holds the default register for the given place, as an
// absolute path with '/' separators; programDir is the folder of the
// running program.
QString RegisterHome(RegisterPlace place, const QString& programDir);

// Makes the folder of the user's data place when it is missing, as the
// programs do at their first start. Returns false when it cannot be made;
// opening the register then fails with the path and the system's reason.
bool MakeRegisterHome(const QString& home);
