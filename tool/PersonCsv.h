#pragma once

#include "tool/Person.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <variant>

// People as CSV: a header row of the record's field names in the data file's
// order and Anteckningar for the comment, then one row per person.

QStringList PersonCsvHeader();
void AppendPersonCsvRow(QString& out, const Person& person);
// The same row as UTF-8 for a record and its comment's code-page bytes as
// stored, for export.
void AppendRecordCsvRow(QByteArray& out, const AdressPost& fields, QByteArrayView commentCp1252);

// The people of a CSV file whose first row names its columns: the field
// names above, in any order and case. A column of another name is passed over
// (and said so in the first person's notes); a row with another number of
// fields than the header is a fault.
std::variant<QList<ReadPerson>, ReadFault> ReadPeopleCsv(QStringView text);
