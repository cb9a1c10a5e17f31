#pragma once

#include "exchange/ImportPlan.h"
#include "register/FileError.h"
#include "register/Register.h"

// The people of an import who are already in the register (reg; none when
// it is null or not open), or earlier in the same file, by SamePerson: moved
// from plan.records to plan.known, or with addAnyway kept in records and
// listed in known. A failure to read the register changes nothing.
Expected<void> SetAsideKnown(ImportPlan& plan, const Register* reg, bool addAnyway);
