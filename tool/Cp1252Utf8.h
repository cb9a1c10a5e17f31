#pragma once

#include <QByteArray>
#include <QByteArrayView>

// A comment's code-page bytes straight to UTF-8, escaped for one of the
// formats, without a detour through a QString: export writes 200 MB of
// comments from a full register, and these single passes are most of its
// work. The mapping is the register's (Cp1252ToUnicode).

// As a vCard text value (see EscapeText): backslash, comma and semicolon
// escaped, each line break \n, controls other than tab left out (*dropped set).
void AppendVCardTextFromCp1252(QByteArray& out, QByteArrayView cp1252, bool* dropped);

// As one CSV cell (see CsvCell and AppendCsvRecord): guarded against being
// taken as a formula, quoted when it holds the separator, a double quote or a
// line break, its quotes doubled, controls other than tab, CR and LF left out
// (*dropped set).
void AppendCsvFieldFromCp1252(QByteArray& out, QByteArrayView cp1252, char separator,
                              bool numbersAsText, bool* dropped);
