#pragma once

#include "exchange/Person.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>
#include <variant>

// Comma-separated values as RFC 4180 has them: records end with CR LF (a
// lone LF is taken too), a field that holds the separator, a double quote or
// a line break is quoted, and a double quote inside it is doubled. A Swedish
// spreadsheet separates its fields with ";" instead.

struct CsvRecord {
    QList<QByteArray> fields; // UTF-8, their quotes undone
    int line = 0;             // where the record begins, from 1
    qsizetype readTo = 0;     // the text before this offset has been read

    QStringList texts() const;
};

// Calls record for each record of text (UTF-8), in order, until it returns
// false. Empty lines are passed over. Strict: a quote in an unquoted field,
// text after a closing quote, a CR that does not end a line and a quote left
// open are faults, which end the reading and are returned. One record at a
// time: a file's comments are not held twice.
std::optional<ReadFault> ForEachCsvRecord(QByteArrayView utf8, char separator,
                                          const std::function<bool(CsvRecord&&)>& record);
// Every record of text.
std::variant<QList<CsvRecord>, ReadFault> ParseCsv(QStringView text, QChar separator = u',');

// Where a large text may be cut, from offset from (where a record begins)
// on, into parts that read as the whole does (ReadInParts.h): a line end
// outside quotes near each of parts - 1 even cuts, found by the number of
// quotes before it. That holds for a text without a fault up to the cut; a
// fault before it is met in an earlier part, which then ends the reading.
struct CsvPart {
    qsizetype at = 0; // where the part begins
    int line = 0;     // the line it begins on, from 1
};
QList<CsvPart> CsvPartStarts(QByteArrayView text, qsizetype from, int parts);

// The separator of a file: "," or ";", whichever splits its first line into
// more fields outside quotes ("," when they are equal).
QChar CsvSeparatorOf(QStringView text);
char CsvSeparatorOf(QByteArrayView utf8);

// Appends one record, its fields quoted where they must be, ended by CR LF.
void AppendCsvRecord(QString& out, const QStringList& fields, QChar separator = u',');

// Spreadsheets take a cell that begins with "=", "+", "-", "@", a tab or a
// CR as a formula, and one that begins with a digit as a number (losing a
// postal code's or a phone number's leading zero). Such a cell is written
// with an apostrophe before it, which spreadsheets read as "this is text"
// and do not show; the apostrophe is taken off again on reading, so that an
// export reads back exactly. A text that itself begins with an apostrophe
// before such a character gets one more. Cells that begin with a digit are
// guarded only in the spreadsheet form (numbersAsText).
bool NeedsFormulaGuard(QStringView field, bool numbersAsText);
QString WithFormulaGuard(const QString& field, bool numbersAsText);
QString WithoutFormulaGuard(const QString& field);
QByteArrayView WithoutFormulaGuard(QByteArrayView utf8);
