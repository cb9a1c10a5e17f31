#pragma once

// Every text the command-line tool shows its user, one function each: written
// in English, shown in Swedish through the program's translation files, like
// the window's. Those of reading and importing contact files, which the window
// shares, are in exchange/FormatMessages.h.

#include "exchange/FormatMessages.h"
#include "register/FileError.h"
#include "register/RegisterFiles.h"

#include <QString>
#include <QStringList>

namespace Msg {

QString StandardOutput();
// The register's reasons that the tool finds itself.
QString PathTooShort();
QString CommentOutsideFile();

// Usage and help.
QString OverallUsage(const QString& defaultData);
QString OverallFooter();
QString UnknownCommand(const QString& name);
// An option the command does not take, as typed ("--foo").
QString UnknownOption(const QString& typed);
// Another fault the option parser found (a missing value), in its words.
QString UsageFault(const QString& parserText);
QString HelpHint(const QString& command);
QString WrongArguments(const QString& usage);
QString BadFormat(const QString& value, const QString& allowed);
QString FormatNeeded();
QString OptionNotForFormat();
QString NewRegisterNeeded();
QString BadSlot(const QString& text);
QString OptionHelp();
QString OptionListFormat();
QString OptionExchangeFormat();
QString OptionDeleted();
QString OptionDryRun();
QString OptionAddExisting();
QString OptionOutput();
QString OptionVCard4();
QString OptionSpreadsheet();
QString OptionNewRegister();
QString ArgumentDataFile(const QString& defaultData);
QString OptionVersion();
QString Version(const QString& version);
// The names of the values that options and arguments take, as the help shows them.
QString NameDataFile();
QString NameNewDataFile();
QString NameFile();
QString NameSlot();
QString NameText();
QString ArgumentSlot();
QString ArgumentText();
QString ArgumentImportFile();
QString CommandOptions();
QString SummaryList();
QString SummaryShow();
QString SummarySearch();
QString SummaryExport();
QString SummaryImport();
QString SummaryUndelete();
QString SummaryCheck();
QString SummaryCompact();

// Any command that reads a register.
QString StoppedCopyFound(const QString& dataPath, StoppedCopy found);

// list, search, show.
QString NothingFound(const QString& text);
QString NoSuchSlot(const QString& dataPath, qint32 slot, qint32 count);
QString ShowHeading(qint32 slot, bool deleted);
QString CommentUnreadable(qint32 slot, const FileError& error);
QString CommentShownInPart(qint32 slot, qint32 length, qint32 shown);

// export.
QString ExportOutputIsAnOption(const QString& path);
QString ControlsLeftOut(qint32 slot);
QString Exported(qint32 count, const QString& path);
QString ExportNotWritten(const FileError& error);
QString ExportCutShort(const FileError& error);
QString CommentTooLongToExport(qint32 slot, qint32 length, qint64 limit);

// Outputs that would replace a register's file (export -o, compact -o).
QString OutputIsReadData(const QString& path);
// dataPath is the data file of the register being read. path may name a comments file that does
// not exist yet.
QString OutputIsReadComments(const QString& path, const QString& dataPath);
// Chosen when the lock on path fails although path is still an ordinary file. The lock's reason
// stays in OutputRefusal and is not passed here.
QString OutputIsOpen(const QString& path);
// commentPath is the existing comments file that goes with path.
QString OutputIsRegisterData(const QString& path, const QString& commentPath);
// dataPath is a file in the same folder that holds slots and whose derived comments path is path.
QString OutputIsRegisterComments(const QString& path, const QString& dataPath);
// reason comes from RequireOrdinaryPath, which ClaimOutput asks both before the lock and again
// when the lock fails.
QString OutputNotOrdinary(const QString& path, const QString& reason);

// undelete.
QString NotDeleted(qint32 slot, const QString& listText);
QString ListFull(qint32 limit);
QString Undeleted(qint32 slot, const QString& listText);

// check.
QString CheckNoCommentsFile(const QString& path);
QString CheckShortSlot(qint64 length, qint64 rest, bool counted);
QString CheckDeletedValue(qint32 slot, qint16 value);
QString CheckCommentOutside(qint32 slot, bool deleted, qint32 position, qint32 length,
                            qint64 commentsLength);
QString CheckCommentAbsurd(qint32 slot, bool deleted, qint32 position, qint32 length);
QString CheckCommentsCutShort(qint64 commentsLength, qint64 claimedEnd);
QString CheckUndefinedInFields(qint32 slot, const QStringList& fields);
QString CheckUndefinedInComment(qint32 slot);
QString CheckTooManyLive(qint32 live, qint32 limit);
QString CheckSummary(qint32 slotTotal, qint32 live, qint32 deleted, qint64 commentsLength,
                     int faults);

// compact.
QString AlreadyExists(const QString& path);
QString AlreadyExistsReason();
QString CompactSameFile(const QString& path);
QString CompactShortSlot(qint64 length, qint64 newLength);
QString CommentNotCopied(qint32 slot, const FileError& error);
QString CommentsTooLarge();
QString CompactNotMade(const FileError& error);
QString CompactLeftoverRemoved(const QString& path);
QString Compacted(const QString& dataPath, qint32 slotTotal, const QString& commentPath,
                  qint64 commentsLength, qint64 before);

} // namespace Msg
