#pragma once

#include "exchange/Person.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <variant>

// People as CSV: a header row of the record's field names in the data file's
// order and Anteckningar for the comment, then one row per person.

enum class CsvForm {
    Rfc4180,     // ",", UTF-8, CR LF
    Spreadsheet, // ";", UTF-8 with a byte order mark, CR LF, numbers kept as text
};

QStringList PersonCsvHeader();
// The start of a file: the byte order mark of the spreadsheet form and the
// header row, as UTF-8.
QByteArray CsvFileStart(CsvForm form);

// The row of a record and its comment's code-page bytes as stored, UTF-8:
// each cell guarded against being taken as a formula (or, in the spreadsheet
// form, a number), and without the controls other than tab, CR and LF, which
// no reader takes (*dropped is set when there were any).
void AppendRecordCsvRow(QByteArray& out, const AdressPost& fields, QByteArrayView commentCp1252,
                        CsvForm form, bool* dropped);

// The people of a CSV file as UTF-8, whose first row names its columns,
// separated by "," or ";": this program's field names and the window's
// labels, and the columns of the contact exports of Google and Outlook, in any
// order and case. What has no box goes into each person's extras, under its
// column's name when it has no other. A row with another number of fields
// than the header, or with a control character, is skipped.
std::variant<ReadPeople, ReadFault> ReadPeopleCsv(QByteArrayView utf8);
