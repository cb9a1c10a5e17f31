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

// Comma-separated values as RFC 4180 has them: records end with CR LF (a
// lone LF is taken too), a field that holds the separator, a double quote or
// a line break is quoted, and a double quote inside it is doubled. A Swedish
// spreadsheet separates its fields with ";" instead.

struct CsvRecord {
    QList<QByteArray> fields; // UTF-8, their quotes undone
    int line = 0;             // where the record begins, from 1

    QStringList texts() const;
};

// Calls record for each record of text (UTF-8), in order, until it returns
// false. Empty lines are passed over. Strict: a quote in an unquoted field,
// text after a closing quote, a CR that does not end a line and a quote left
// open are faults, which end the reading and are returned.
std::optional<ReadFault> ForEachCsvRecord(QByteArrayView utf8, char separator,
                                          const std::function<bool(CsvRecord&&)>& record);

// The separator of a file: "," or ";", whichever splits its first line into
// more fields outside quotes ("," when they are equal).
char CsvSeparatorOf(QByteArrayView utf8);

// Appends one record of texts in the register's code page as UTF-8, each
// cell guarded against being taken as a formula (see WithoutFormulaGuard),
// quoted where it must be, without the controls other than tab, CR and LF,
// which no reader takes (*dropped is set when there were any); ended by
// CR LF.
void AppendCsvRecord(QByteArray& out, const QList<QByteArrayView>& cp1252, char separator,
                     bool numbersAsText, bool* dropped);

// Spreadsheets take a cell that begins with "=", "+", "-", "@", a tab or a
// CR as a formula, and one that begins with a digit as a number (losing a
// postal code's or a phone number's leading zero). Such a cell is written
// with an apostrophe before it, which spreadsheets read as "this is text"
// and do not show; the apostrophe is taken off again on reading, so that an
// export reads back exactly. A text that itself begins with an apostrophe
// before such a character gets one more. Cells that begin with a digit are
// guarded only in the spreadsheet form (numbersAsText); the plain form, read
// by programs, keeps a "+" or "-" before nothing but a telephone number's
// digits, spaces, dashes, dots and parentheses as it is ("+46 70-123 45 67").
QByteArrayView WithoutFormulaGuard(QByteArrayView utf8);
