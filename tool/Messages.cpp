// The tool's texts are written in English and shown in Swedish through the
// program's translation files, as the window's are; the field names are the
// window's own and stay as they are.
#include "tool/Messages.h"

#include "exchange/SystemReason.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// The number goes in through %n, not %1, so that a translation can choose its form by count.
// translate takes it as an int, hence the cast; CheckSummary passes a qint32, which fits.
QString Deleted(qint64 count) {
    return QCoreApplication::translate("adress", "%n deleted", nullptr, int(count));
}

} // namespace

namespace Msg {

QString PathTooShort() {
    return QCoreApplication::translate("adress", "The path is too short for a register.");
}
// Looked up under "Register", not "adress", with the same words as Outside in CommentPieces.cpp,
// so that both find one translation. A new wording has to go into both.
QString CommentOutsideFile() {
    return QCoreApplication::translate("Register", "The comment lies outside the comments file.");
}
QString StandardOutput() {
    return QCoreApplication::translate("adress", "standard output");
}

// Ends at "Commands:", so the list of commands has to follow it. The path is put in after the
// lookup, which needs the source text with %1 still in it.
QString OverallUsage(const QString& defaultData) {
    return QCoreApplication::translate("adress", "Usage: adress COMMAND [options] [DATAFILE]\n"
                                                 "Without DATAFILE, %1 is used, as in the "
                                                 "window.\n\nCommands:")
        .arg(QDir::toNativeSeparators(defaultData));
}
// The exit statuses are spelled out here and must follow ExitStatus in Console.h: Done 0, Failed
// 1, WrongUsage 2, RegisterBusy 3.
QString OverallFooter() {
    return QCoreApplication::translate(
        "adress", "\n\"adress COMMAND --help\" shows the options of a "
                  "command, \"adress --version\" the version.\nExit status: "
                  "0 done, 1 failure, 2 wrong usage, 3 the register is open in the "
                  "window (sync).");
}
QString UnknownCommand(const QString& name) {
    return QCoreApplication::translate(
               "adress", "adress: unknown command \"%1\". \"adress --help\" shows the commands.")
        .arg(name);
}
QString UnknownOption(const QString& typed) {
    return QCoreApplication::translate("adress", "adress: unknown option \"%1\".").arg(typed);
}
// Joined with + rather than arg, so a % in the parser's text is left alone.
QString UsageFault(const QString& parserText) {
    return QStringLiteral("adress: ") + parserText;
}
QString HelpHint(const QString& command) {
    return QCoreApplication::translate("adress",
                                       "\"adress %1 --help\" shows how the command is used.")
        .arg(command);
}
// The usage is added after the lookup: only the first sentence is a key in the translation file,
// and its translation must keep the closing line break.
QString WrongArguments(const QString& usage) {
    return QCoreApplication::translate("adress", "adress: wrong number of arguments.\n") + usage;
}
// One arg call replaces both markers in a single pass, so a typed value of "%2" is shown as it is.
// With .arg(value).arg(allowed) the second call would put the list of formats there too.
QString BadFormat(const QString& value, const QString& allowed) {
    return QCoreApplication::translate("adress", "adress: unknown format \"%1\" (choose from %2).")
        .arg(value, allowed);
}
QString FormatNeeded() {
    return QCoreApplication::translate("adress",
                                       "adress: give the format with --format vcard or --format "
                                       "csv, or name the file .vcf, .vcard or .csv.");
}
QString OptionNotForFormat() {
    return QCoreApplication::translate(
        "adress", "adress: --vcard4 goes with the vCard format, --spreadsheet with CSV.");
}
QString NewRegisterNeeded() {
    return QCoreApplication::translate(
        "adress", "adress: give the new register's data file with -o NEWDATAFILE.");
}
// Takes the argument as typed, since it may be no number at all: "abc" and "0" are both shown back
// unchanged.
QString BadSlot(const QString& text) {
    return QCoreApplication::translate("adress",
                                       "adress: \"%1\" is not a slot number (1 or higher).")
        .arg(text);
}
QString OptionHelp() {
    return QCoreApplication::translate("adress", "Shows this help.");
}
QString OptionListFormat() {
    return QCoreApplication::translate("adress",
                                       "Output as plain (one line per record), tsv or json.");
}
QString OptionExchangeFormat() {
    return QCoreApplication::translate(
        "adress", "The file format: vcard or csv; without it, taken from the file's name (.vcf, "
                  ".vcard, .csv).");
}
QString OptionDeleted() {
    return QCoreApplication::translate("adress",
                                       "Lists the deleted records with their slot numbers.");
}
QString OptionDryRun() {
    return QCoreApplication::translate("adress", "Shows what would change but writes nothing.");
}
QString OptionAddExisting() {
    return QCoreApplication::translate(
        "adress", "Adds the people already in the register (or twice in the file) all the same.");
}
QString OptionOutput() {
    return QCoreApplication::translate("adress", "Writes to FILE instead of standard output.");
}
QString OptionVCard4() {
    return QCoreApplication::translate(
        "adress", "Writes vCard 4.0 instead of 3.0, which most contact programs read.");
}
// Kept as text means an apostrophe before a leading digit: with numbersAsText set,
// AppendCsvFieldFromCp1252 writes 08123 as '08123, so that the zero is not lost.
QString OptionSpreadsheet() {
    return QCoreApplication::translate(
        "adress", "Writes CSV for a Swedish spreadsheet: semicolons, UTF-8 with a byte order "
                  "mark, postal codes and phone numbers kept as text.");
}
QString OptionNewRegister() {
    return QCoreApplication::translate(
        "adress", "The new register's data file (the comments file goes beside it).");
}
QString OptionVersion() {
    return QCoreApplication::translate("adress", "Shows the version.");
}
QString Version(const QString& version) {
    return QCoreApplication::translate("adress", "adress (Adress Register) %1").arg(version);
}
// The placeholder words from here to NameText also stand inside longer texts, such as DATAFILE in
// OverallUsage and SLOT in SummaryShow. Each text is translated on its own, so a translation has
// to use the same word in both places.
QString NameDataFile() {
    return QCoreApplication::translate("adress", "DATAFILE");
}
QString NameNewDataFile() {
    return QCoreApplication::translate("adress", "NEWDATAFILE");
}
QString NameFile() {
    return QCoreApplication::translate("adress", "FILE");
}
QString NameSlot() {
    return QCoreApplication::translate("adress", "SLOT");
}
QString NameText() {
    return QCoreApplication::translate("adress", "TEXT");
}
QString ArgumentSlot() {
    return QCoreApplication::translate("adress", "The slot number, as list --format tsv shows it.");
}
QString ArgumentText() {
    return QCoreApplication::translate(
        "adress", "The beginning of \"surname, first name\", without regard to case.");
}
QString ArgumentImportFile() {
    return QCoreApplication::translate("adress", "The vCard or CSV file to read.");
}
QString CommandOptions() {
    return QCoreApplication::translate("adress", "[options]");
}
QString ArgumentDataFile(const QString& defaultData) {
    return QCoreApplication::translate("adress", "The register's data file; without it, %1.")
        .arg(QDir::toNativeSeparators(defaultData));
}
// The summaries begin in lower case and end without a full stop; a new one should keep that form.
QString SummaryList() {
    return QCoreApplication::translate("adress", "lists the records in the window's order");
}
QString SummaryShow() {
    return QCoreApplication::translate(
        "adress", "shows the record in slot SLOT with all fields and its comment");
}
QString SummarySearch() {
    return QCoreApplication::translate(
        "adress", "lists the records whose \"surname, first name\" begins with TEXT");
}
QString SummaryExport() {
    return QCoreApplication::translate("adress", "writes every record as vCard or CSV");
}
QString SummaryImport() {
    return QCoreApplication::translate("adress",
                                       "adds the people in FILE (vCard or CSV) as new records");
}
QString SummaryUndelete() {
    return QCoreApplication::translate("adress",
                                       "makes the deleted record in slot SLOT live again");
}
QString SummaryCheck() {
    return QCoreApplication::translate("adress",
                                       "checks the register and reports faults; writes nothing");
}
QString SummaryCompact() {
    return QCoreApplication::translate(
        "adress", "writes a new register without the comments no record points at");
}

// Completed and Undone tell of a repair already made to the files. The two Read outcomes tell that
// the files still hold the stopped copy and only the reading sees it as finished or taken back.
// None gives an empty string, which the caller must not print, or Console::message would write a
// bare line break.
QString StoppedCopyFound(const QString& dataPath, StoppedCopy found) {
    const char* text = "";
    switch (found) {
    case StoppedCopy::None:
        return {};
    case StoppedCopy::Completed:
        // QT_TRANSLATE_NOOP gives back the literal unchanged and only marks it for Qt's lupdate.
        // The lookup after the switch is made with a variable, which lupdate cannot collect, so a
        // literal without the mark would miss the translation file.
        text = QT_TRANSLATE_NOOP("adress", "adress: %1: a copy onto this register that was "
                                           "stopped before it was done has been completed.");
        break;
    case StoppedCopy::Undone:
        text = QT_TRANSLATE_NOOP("adress", "adress: %1: a copy onto this register that was "
                                           "stopped before it was done has been undone.");
        break;
    case StoppedCopy::ReadCompleted:
        text = QT_TRANSLATE_NOOP("adress",
                                 "adress: %1: a copy onto this register was stopped before it "
                                 "was done; it is read as it will be once the window or a "
                                 "command that writes completes it.");
        break;
    case StoppedCopy::ReadUndone:
        text = QT_TRANSLATE_NOOP("adress",
                                 "adress: %1: a copy onto this register was stopped before it "
                                 "was done; it is read as it will be once the window or a "
                                 "command that writes undoes it.");
        break;
    }
    return QCoreApplication::translate("adress", text).arg(QDir::toNativeSeparators(dataPath));
}
QString NothingFound(const QString& text) {
    return QCoreApplication::translate("adress", "adress: no record begins with \"%1\".").arg(text);
}
// The numbers are made strings so that all three values go in through one arg call and a "%2" in a
// file name stays whole. UndeleteCommand uses this for a slot above SlotCount: with 12 slots, 13
// is the first to get it.
QString NoSuchSlot(const QString& dataPath, qint32 slot, qint32 count) {
    return QCoreApplication::translate("adress",
                                       "adress: %1: there is no slot %2; the register has %3.")
        .arg(QDir::toNativeSeparators(dataPath), QString::number(slot), Slots(count));
}
QString ShowHeading(qint32 slot, bool deleted) {
    return deleted ? QCoreApplication::translate("adress", "Slot %1 (deleted)").arg(slot)
                   : QCoreApplication::translate("adress", "Slot %1").arg(slot);
}
// The slot goes in first, as its digits can bring in no new marker. The path and the reason follow
// in one call, which fills the lowest markers left, %2 and %3, and does not look for more inside
// the path.
QString CommentUnreadable(qint32 slot, const FileError& error) {
    return QCoreApplication::translate("adress",
                                       "adress: slot %1: the comment could not be read: %2: %3")
        .arg(slot)
        .arg(QDir::toNativeSeparators(error.path), SwedishReason(error.reason));
}

// Each arg call fills the lowest marker left, so the calls must keep the order slot, length,
// shown.
QString CommentShownInPart(qint32 slot, qint32 length, qint32 shown) {
    return QCoreApplication::translate(
               "adress",
               "adress: slot %1: the comment is %2 bytes long; its first %3 are shown, as in the "
               "window.")
        .arg(slot)
        .arg(length)
        .arg(shown);
}

// Answers a file name given where DATAFILE belongs: "adress export people.vcf" is met with adress
// export -o "people.vcf". One arg call fills both places of %1.
QString ExportOutputIsAnOption(const QString& path) {
    return QCoreApplication::translate(
               "adress", "adress: %1 is no register to export from. The file an export writes "
                         "is named with -o:\n\n  adress export -o \"%1\"")
        .arg(QDir::toNativeSeparators(path));
}
// Gives no count, as the dropped flag set by the functions in Cp1252Utf8.h only tells that
// something was left out.
QString ControlsLeftOut(qint32 slot) {
    return QCoreApplication::translate(
               "adress",
               "adress: slot %1: control characters that the format cannot carry were left out.")
        .arg(slot);
}
QString Exported(qint32 count, const QString& path) {
    return QCoreApplication::translate("adress", "%1 exported to %2.")
        .arg(People(count), QDir::toNativeSeparators(path));
}
// Promises that the target is untouched, so it fits only a failure before anything replaced it.
// Once output has gone out, ExportCutShort is the one to use.
QString ExportNotWritten(const FileError& error) {
    return QCoreApplication::translate(
               "adress", "adress: %1: %2\nNothing was exported; a file of that name is as it was.")
        .arg(QDir::toNativeSeparators(error.path), SwedishReason(error.reason));
}
QString ExportCutShort(const FileError& error) {
    return QCoreApplication::translate("adress",
                                       "adress: %1: %2\nThe export stopped there and is not "
                                       "complete.")
        .arg(QDir::toNativeSeparators(error.path), SwedishReason(error.reason));
}
QString CommentTooLongToExport(qint32 slot, qint32 length, qint64 limit) {
    return QCoreApplication::translate(
               "adress",
               "adress: slot %1: the comment is %2 bytes long, more than the %3 an export "
               "carries; only its beginning was exported.")
        .arg(slot)
        .arg(length)
        .arg(limit);
}

// The refusals from here to OutputIsRegisterComments differ in whose file the output path names:
// the first two concern the register being read, the third one that is open elsewhere, the last
// two a register found by its files.
QString OutputIsReadData(const QString& path) {
    return QCoreApplication::translate(
               "adress", "adress: %1 is the data file of the register being read; it is not "
                         "replaced. Choose another output file.")
        .arg(QDir::toNativeSeparators(path));
}
QString OutputIsReadComments(const QString& path, const QString& dataPath) {
    return QCoreApplication::translate(
               "adress", "adress: %1 is the comments file of the register being read (%2); it is "
                         "not written. Choose another output file.")
        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(dataPath));
}
QString OutputIsOpen(const QString& path) {
    return QCoreApplication::translate(
               "adress", "adress: %1 is a file of a register that a window or another adress has "
                         "open; it is not replaced. Choose another output file.")
        .arg(QDir::toNativeSeparators(path));
}
QString OutputIsRegisterData(const QString& path, const QString& commentPath) {
    return QCoreApplication::translate(
               "adress", "adress: %1 is the data file of a register (its comments file is %2); "
                         "it is not replaced. Choose another output file.")
        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(commentPath));
}
QString OutputIsRegisterComments(const QString& path, const QString& dataPath) {
    return QCoreApplication::translate(
               "adress", "adress: %1 is the comments file of the register %2; it is not "
                         "written. Choose another output file.")
        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(dataPath));
}
// The reason is put in as it comes, without SwedishReason, and must be a whole sentence with its
// full stop, as another sentence follows it.
QString OutputNotOrdinary(const QString& path, const QString& reason) {
    return QCoreApplication::translate("adress", "adress: %1: %2 Only an ordinary file is written.")
        .arg(QDir::toNativeSeparators(path), reason);
}

// The names go in last: nothing is filled in after them, so a "%1" in a name is shown as it
// stands.
QString NotDeleted(qint32 slot, const QString& listText) {
    return QCoreApplication::translate("adress", "adress: slot %1 (%2) is not deleted.")
        .arg(slot)
        .arg(listText);
}
// UndeleteCommand tests for this before it calls Undelete, which is why the text can say that
// nothing was changed. It is met at exactly the limit, since one more record would be too many.
QString ListFull(qint32 limit) {
    return QCoreApplication::translate("adress",
                                       "adress: the register already has %1 live records, as many "
                                       "as the list can show. Nothing was changed.")
        .arg(limit);
}
// Has no "adress: " in front, as it is a result: UndeleteCommand prints it to the output, while
// NotDeleted goes to the messages.
QString Undeleted(qint32 slot, const QString& listText) {
    return QCoreApplication::translate("adress", "Slot %1 (%2) is live again.")
        .arg(slot)
        .arg(listText);
}

// Not worded as a "Fault: ", unlike the slot findings below; CommentReader, too, takes a missing
// file as one that holds nothing.
QString CheckNoCommentsFile(const QString& path) {
    return QCoreApplication::translate("adress", "The comments file %1 does not exist.")
        .arg(QDir::toNativeSeparators(path));
}
// rest is what length leaves after whole slots: 1050 bytes are five slots and a rest of 50. With
// counted true those 50 bytes make a sixth slot, otherwise the register ends at the fifth. The 200
// is written out in the text, here and in CompactShortSlot, and must follow the slot size.
QString CheckShortSlot(qint64 length, qint64 rest, bool counted) {
    return QCoreApplication::translate("adress",
                                       "Fault: the data file is %1 bytes, not a whole multiple of "
                                       "200: the last slot has only %2 bytes (%3).")
        .arg(length)
        .arg(rest)
        .arg(counted ? QCoreApplication::translate("adress",
                                                   "counted as a slot, the rest read as zeros")
                     : QCoreApplication::translate("adress", "not counted as a slot"));
}
QString CheckDeletedValue(qint32 slot, qint16 value) {
    return QCoreApplication::translate("adress", "Fault: slot %1: Deleted is %2 (only 0 and -1 are "
                                                 "written; the record counts as live).")
        .arg(slot)
        .arg(value);
}
// The position counts from 1, as in CommentReader: position 901 with length 200 needs a file of
// 1100 bytes, so it lies outside one of 1000.
QString CheckCommentOutside(qint32 slot, bool deleted, qint32 position, qint32 length,
                            qint64 commentsLength) {
    // %1 and %2 stand side by side because " (deleted)" brings its own space, which a translation
    // must keep: "slot 7 (deleted):" or "slot 7:". A live record still passes an empty string, or
    // the position would land in %2 and the later values one place off.
    return QCoreApplication::translate("adress",
                                       "Fault: slot %1%2: the comment (position %3, length %4) "
                                       "lies outside the comments file (%5 bytes).")
        .arg(slot)
        .arg(deleted ? QCoreApplication::translate("adress", " (deleted)") : QString())
        .arg(position)
        .arg(length)
        .arg(commentsLength);
}
// Kept apart from CheckCommentOutside because such a pointer is not believed at all. Position
// 2147483000 with length 1000 ends at byte 2147483999, past the 2147483648 of 2 GB; if new
// comments had to go after it, they would have no room.
QString CheckCommentAbsurd(qint32 slot, bool deleted, qint32 position, qint32 length) {
    return QCoreApplication::translate(
               "adress",
               "Fault: slot %1%2: the comment pointer (position %3, length %4) is none that this "
               "program writes: it reaches past 2 GB or claims more than any comment. It holds no "
               "comment, and new comments take no notice of it.")
        .arg(slot)
        .arg(deleted ? QCoreApplication::translate("adress", " (deleted)") : QString())
        .arg(position)
        .arg(length);
}
// Speaks of the whole file, where CheckCommentOutside speaks of one slot. If the file holds 1000
// bytes and a record claims bytes up to 5000, a new comment placed at byte 1001 could show up in
// that record; placed after 5000 it cannot.
QString CheckCommentsCutShort(qint64 commentsLength, qint64 claimedEnd) {
    return QCoreApplication::translate(
               "adress",
               "The comments file is shorter than its records claim: it holds %1 bytes, and "
               "records point at comments up to byte %2. It may have been cut short or put back "
               "from an older copy. New comments go past what the records point at, so that no "
               "record shows another's comment.")
        .arg(commentsLength)
        .arg(claimedEnd);
}
QString CheckUndefinedInFields(qint32 slot, const QStringList& fields) {
    return QCoreApplication::translate(
               "adress", "Fault: slot %1: bytes that the code page does not define in %2.")
        .arg(slot)
        .arg(fields.join(QStringLiteral(", ")));
}
QString CheckUndefinedInComment(qint32 slot) {
    return QCoreApplication::translate(
               "adress", "Fault: slot %1: bytes that the code page does not define in the comment.")
        .arg(slot);
}
// Exactly the limit is no fault: UndeleteCommand lets the last free place be filled and refuses
// only the next record.
QString CheckTooManyLive(qint32 live, qint32 limit) {
    return QCoreApplication::translate("adress",
                                       "Fault: %1 live records, more than the %2 the list can "
                                       "show: the window cannot open the register.")
        .arg(live)
        .arg(limit);
}
QString CheckSummary(qint32 slotTotal, qint32 live, qint32 deleted, qint64 commentsLength,
                     int faults) {
    const QString counts =
        QCoreApplication::translate("adress", "%1: %2 live, %3; comments file %4 bytes.")
            .arg(Slots(slotTotal))
            .arg(live)
            .arg(Deleted(deleted))
            .arg(commentsLength);
    // The verdict is a text of its own, added behind the counts. Both verdicts begin with the
    // space that parts them from the counts, and a translation must keep it.
    if (faults == 0)
        return counts + QCoreApplication::translate("adress", " No faults.");
    return counts + QCoreApplication::translate("adress", " %1 faults.").arg(faults);
}

// A whole message with prefix and path, where AlreadyExistsReason is a reason alone, for a name
// that was taken while the work went on.
QString AlreadyExists(const QString& path) {
    return QCoreApplication::translate(
               "adress", "adress: %1 exists already; choose a name that is not in use.")
        .arg(QDir::toNativeSeparators(path));
}
QString AlreadyExistsReason() {
    return QCoreApplication::translate("adress", "A file of this name was made meanwhile.");
}
// The comments file is named after the data file with another extension, so a data file given that
// very extension would share its name.
QString CompactSameFile(const QString& path) {
    return QCoreApplication::translate(
               "adress", "adress: %1 would be both the new data file and its comments file; "
                         "choose a name with another extension.")
        .arg(QDir::toNativeSeparators(path));
}
// newLength is a whole multiple of 200: from 1050 bytes it is 1200 when the short slot counts and
// is filled up, or 1000 when it is left out.
QString CompactShortSlot(qint64 length, qint64 newLength) {
    return QCoreApplication::translate(
               "adress",
               "adress: the data file is %1 bytes, not a whole multiple of 200; the new one is %2 "
               "bytes, the last slot filled with zeros or left out as the window counts it.")
        .arg(length)
        .arg(newLength);
}
// Losing one comment does not cost the record, which is kept without it.
QString CommentNotCopied(qint32 slot, const FileError& error) {
    return QCoreApplication::translate(
               "adress",
               "adress: slot %1: the comment was not copied (%2: %3); the record gets no comment.")
        .arg(slot)
        .arg(QDir::toNativeSeparators(error.path), SwedishReason(error.reason));
}
QString CommentsTooLarge() {
    return QCoreApplication::translate("adress", "The comments file has reached its largest size.");
}
// Says that nothing was left, so the caller has to remove what it began to write before it shows
// this.
QString CompactNotMade(const FileError& error) {
    return QCoreApplication::translate(
               "adress", "adress: %1: %2\nThe new register was not made; nothing was left in "
                         "its place.")
        .arg(QDir::toNativeSeparators(error.path), SwedishReason(error.reason));
}
QString CompactLeftoverRemoved(const QString& path) {
    return QCoreApplication::translate(
               "adress", "adress: %1 was left by a compact that was stopped before it was done; "
                         "it was removed and the compact made again.")
        .arg(QDir::toNativeSeparators(path));
}
// before is the old comments file's size, set beside the new one to show what was saved. All five
// values go in at once because two of them are paths, which may hold a % and a digit; that form of
// arg takes strings, hence QString::number.
QString Compacted(const QString& dataPath, qint32 slotTotal, const QString& commentPath,
                  qint64 commentsLength, qint64 before) {
    return QCoreApplication::translate("adress",
                                       "New register: %1 (%2) and %3 (%4 bytes, before %5 bytes).")
        .arg(QDir::toNativeSeparators(dataPath), Slots(slotTotal),
             QDir::toNativeSeparators(commentPath), QString::number(commentsLength),
             QString::number(before));
}

} // namespace Msg
