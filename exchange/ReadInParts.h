#pragma once

#include "exchange/Person.h"

#include <QtGlobal>

#include <functional>

// A large import file is read in parts side by side, one per processor:
// reading is nearly all of an import's work. Each part is read as a file of
// its own, its lines numbered from 1; the parts' people then follow each
// other as the file has them, their lines numbered as in the whole file.

// How many parts a text of size bytes is read in: at most one per
// processor, and none of less than a few megabytes.
int PartsFor(qsizetype size);

// Calls read(k) for each k < parts, all but the first in threads of their
// own, and returns once all have; an exception thrown in one is thrown here.
void ReadSideBySide(int parts, const std::function<void(int)>& read);

// The people of a part that begins at line offset + 1 of the whole file,
// appended to whole with their lines as the whole file numbers them.
void AppendPart(ReadPeople& whole, ReadPeople&& part, int offset);
