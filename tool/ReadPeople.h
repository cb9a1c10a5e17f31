#pragma once

#include "tool/Commands.h"
#include "tool/Person.h"

#include <QList>
#include <QString>

#include <variant>

// The people of an import file in the given format, or the message that
// says why none could be read (the file cannot be read, is not UTF-8, or has
// a fault at a line). Used by import and by a file dropped on the window.
std::variant<QList<ReadPerson>, QString> ReadPeople(const QString& path, ExchangeFormat format);
