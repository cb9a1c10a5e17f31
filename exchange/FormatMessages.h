#pragma once

// The texts of reading contact files and importing them into a register, one
// function each: written in English, shown in Swedish through the program's
// translation files. The command-line tool and the window (a dropped file)
// show the same ones.

#include "register/FileError.h"

#include <QString>
#include <QStringList>

namespace Msg {

// Counts whose word changes with the number.
QString People(qint64 count);
QString Slots(qint64 count);

// A failed file operation: the path and the system's (or the register's)
// reason.
QString Failure(const FileError& error);

// The caption of the window's comments box (register/RecordFields.h).
QString LabelComment();

// Reading an import file.
QString ReadAsCp1252(const QString& path);
QString InputTooLarge(const QString& path, qint64 limit);
QString InputOutOfMemory(const QString& path);
QString ReadFaultAt(const QString& path, int line, const QString& what);
QString SkippedUnreadable(int line, int begins, const QString& what);
QString CsvQuoteNotClosed();
QString CsvQuoteInUnquoted();
QString CsvLoneCarriageReturn();
QString CsvTextAfterQuote();
QString CsvColumnTwice(const QString& name);
QString CsvNoKnownColumn(const QStringList& known);
QString CsvFieldCount(int count, int expected);
QString VCardBadName();
QString VCardNoColon();
QString VCardControlCharacter();
QString VCardUnexpectedBegin();
QString VCardUnexpectedEnd();
QString VCardOutsideCard();
QString VCardNotEnded();
QString NotAVCard();
QString NoteNameWhole();
QString NoteNamedAfterOrganisation();
QString NoteNamedAfterEmail();
QString NotePropertiesLeftOut(const QStringList& names);
QString NotePropertiesUnreadable(const QStringList& names);
QString VCardGroupCard(const QString& name);
QString KeptInComment(const QStringList& labels);
QString NotKeptInComment(const QStringList& lines);

// import.
QString ChangeReplaced(const QString& field, int count);
QString ChangeCut(const QString& field, int width, const QString& kept);
QString SkippedPerson(int line);
QString PersonHeading(int line, const QString& listText);
QString PastSlotLimit(qint32 count, qint32 slotTotal, qint32 limit);
QString DryRunSummary(qint32 count, int changed, int skipped);
QString ImportSummary(qint32 count, qint32 firstSlot, qint32 lastSlot, int changed, int skipped);
QString ImportStopped(qint32 done, qint32 count);
// People already in the register or earlier in the file (SetAsideKnown).
QString KnownInRegister(int line, const QString& listText, qint32 slot, bool added);
QString KnownInFile(int line, const QString& listText, int sameAsLine, bool added);
QString KnownSummary(int inRegister, int inFile, bool added);

} // namespace Msg
