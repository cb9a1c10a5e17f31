#pragma once

#include "exchange/ImportText.h"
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

// A text as one cell: guarded against being taken as a formula (or, in the
// spreadsheet form, a number), and without the controls other than tab, CR
// and LF, which no reader takes (*dropped is set when there were any).
QString CsvCell(const QString& text, CsvForm form, bool* dropped);

void AppendPersonCsvRow(QString& out, const Person& person, CsvForm form = CsvForm::Rfc4180);
// The same row as UTF-8 for a record and its comment's code-page bytes as
// stored, for export.
void AppendRecordCsvRow(QByteArray& out, const AdressPost& fields, QByteArrayView commentCp1252,
                        CsvForm form, bool* dropped);

// The people of a CSV file whose first row names its columns, separated by
// "," or ";": this program's field names and the window's labels, and the
// columns of the contact exports of Google and Outlook, in any order and
// case. What has no box goes into each person's extras, under its column's
// name when it has no other. A row with another number of fields than the
// header, or with a control character, is skipped.
std::variant<ReadPeople, ReadFault> ReadPeopleCsv(QStringView text);
// The same for a file's text as import reads it, a large one in parts side
// by side (ReadInParts.h; parts 0: as many as PartsFor says): the notes are
// kept in the text's own memory (ImportText::Part::keepNote), and must not
// outlive it.
std::variant<ReadPeople, ReadFault> ReadPeopleCsv(ImportText& text, int parts = 0);
