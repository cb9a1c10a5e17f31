#pragma once

#include <QByteArray>
#include <QByteArrayView>

// A comment's code-page bytes straight to UTF-8, escaped for one of the
// formats, and back, without a detour through a QString: export writes and
// import reads 200 MB of comments for a full register, and these single
// passes are most of their work. The mapping is the register's
// (Cp1252ToUnicode, UnicodeToCp1252).

// As a vCard text value (see EscapeText): backslash, comma and semicolon
// escaped, each line break \n, controls other than tab left out (*dropped set).
void AppendVCardTextFromCp1252(QByteArray& out, QByteArrayView cp1252, bool* dropped);

// As one CSV cell (see CsvCell and AppendCsvRecord): guarded against being
// taken as a formula, quoted when it holds the separator, a double quote or a
// line break, its quotes doubled, controls other than tab, CR and LF left out
// (*dropped set).
void AppendCsvFieldFromCp1252(QByteArray& out, QByteArrayView cp1252, char separator,
                              bool numbersAsText, bool* dropped);

// How a text value is escaped in the file it comes from.
enum class TextEscapes {
    None,   // as it stands (a CSV field once its quotes are undone)
    VCard,  // a vCard text value (see UnescapeText)
    VCard21 // the same in 2.1, where \n stays as written
};

// Appends UTF-8 text (valid, as the import readers have it) as the code
// page's bytes: unescaped, each line break (a lone CR or LF, or CR LF) as
// CR LF, as the comments box holds them, and each character the code page cannot
// hold as "?", added to the count in *replaced (see ToCp1252).
void AppendCp1252FromUtf8(QByteArray& out, QByteArrayView utf8, TextEscapes escapes,
                          qsizetype* replaced);
// The same written from w on, never at or past limit: the end of what was
// written, or nullptr (and *replaced as it was) when it does not fit.
char* WriteCp1252FromUtf8(char* w, const char* limit, QByteArrayView utf8, TextEscapes escapes,
                          qsizetype* replaced);
