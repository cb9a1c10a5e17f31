#pragma once

#include "tool/Person.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <variant>

// Comma-separated values as RFC 4180 has them: records end with CR LF (a
// lone LF is taken too), a field that holds a comma, a double quote or a
// line break is quoted, and a double quote inside it is doubled.

struct CsvRecord {
    QStringList fields;
    int line = 0; // where the record begins, from 1
};

// Every record of text. Empty lines are passed over. Strict: a quote in an
// unquoted field, text after a closing quote, a CR that does not end a line
// and a quote left open are faults.
std::variant<QList<CsvRecord>, ReadFault> ParseCsv(QStringView text);

// Appends one record, its fields quoted where they must be, ended by CR LF.
void AppendCsvRecord(QString& out, const QStringList& fields);
