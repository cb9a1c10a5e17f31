#pragma once

#include "exchange/ExchangeFormat.h"
#include "exchange/Person.h"

#include <QString>

#include <variant>

// What an import file holds: its people, the cards or rows that could not be
// read, and whether it was read as Windows-1252 for not being UTF-8.
struct ImportInput {
    ReadPeople read;
    bool cp1252 = false;
};

// The people of an import file in the given format, or the message that says
// why none could be read (the file cannot be read, is larger than a full
// register's people can be, or has a fault that spoils the whole file). Used
// by import and by a file dropped on the window.
std::variant<ImportInput, QString> ReadImportInput(const QString& path, ExchangeFormat format);
