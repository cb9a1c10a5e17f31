// The texts of reading and importing contact files, written in English and
// shown in Swedish through the program's translation files; the window shows
// them for a dropped file as the command-line tool does.
#include "exchange/FormatMessages.h"

#include "exchange/SystemReason.h"
#include "register/RecordFields.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// A fragment without a full stop, set into DryRunSummary and ImportSummary, whose sentences close
// it. Passing the count to translate() fills %n and lets the translation choose the word form for
// that number.
QString Skipped(int count) {
    return QCoreApplication::translate("adress", "%n skipped", nullptr, count);
}
// Both ends are inclusive: 7 and 7 give "slot 7", 7 and 9 give "slots 7-9". ImportSummary sets the
// result in its parentheses.
QString SlotRange(qint32 first, qint32 last) {
    if (first == last)
        return QCoreApplication::translate("adress", "slot %1").arg(first);
    return QCoreApplication::translate("adress", "slots %1-%2").arg(first).arg(last);
}

} // namespace

namespace Msg {

// Counts whose word changes with the number, as Swedish words do ("1 plats",
// "2 platser").
QString People(qint64 count) {
    // The form is chosen here between two separate source texts, so the singular is right even
    // when no translation is loaded.
    return count == 1 ? QCoreApplication::translate("adress", "1 person")
                      : QCoreApplication::translate("adress", "%1 people").arg(count);
}
// The plural is left to the translation through %n; without one the text reads "3 slot(s)".
// translate() takes its number as an int, hence the narrowing of the count.
QString Slots(qint64 count) {
    return QCoreApplication::translate("adress", "%n slot(s)", nullptr, int(count));
}

// Both texts go into one arg() call, which fills the places in a single pass: a path that itself
// holds "%2" is left as it is. The pattern has no words to translate; only the reason is
// language-dependent.
QString Failure(const FileError& error) {
    return QStringLiteral("adress: %1: %2")
        .arg(QDir::toNativeSeparators(error.path), SwedishReason(error.reason));
}

// Taken from the register's own caption rather than from a translation. PlanImport passes it to
// ChangeReplaced where other fields pass their names.
QString LabelComment() {
    return QString::fromUtf8(CommentCaption);
}

// A notice and not a failure, hence no "adress:" in front: ReadImportInput still returns the
// people and just sets cp1252 beside them.
QString ReadAsCp1252(const QString& path) {
    return QCoreApplication::translate("adress",
                                       "%1: the file is not UTF-8; it was read as Windows-1252.")
        .arg(QDir::toNativeSeparators(path));
}
// The limit comes in bytes and is shown in whole units of 1024 * 1024, rounded down: 10900000
// bytes read as "10 MB". ReadImportInput uses this both for a size known beforehand and for a pipe
// that proved too long; a file of exactly the limit passes.
QString InputTooLarge(const QString& path, qint64 limit) {
    return QCoreApplication::translate(
               "adress", "adress: %1: the file is larger than %2 MB, more than a full register "
                         "holds. Nothing was imported.")
        .arg(QDir::toNativeSeparators(path))
        .arg(limit / (qint64(1024) * 1024));
}
// Returned from the bad_alloc handler around both reading and parsing. The read buffer has been
// released by the time the handler runs, before this text is built.
QString InputOutOfMemory(const QString& path) {
    return QCoreApplication::translate(
               "adress", "adress: %1: there is not enough memory to read the file. Nothing was "
                         "imported.")
        .arg(QDir::toNativeSeparators(path));
}

// The fault text must be a sentence with its own full stop, since "Nothing was imported." follows
// directly. The line number is made a string so that all three places are filled in one pass and a
// percent sign in the path or the fault is not taken for a place.
QString ReadFaultAt(const QString& path, int line, const QString& what) {
    return QCoreApplication::translate("adress", "adress: %1, line %2: %3 Nothing was imported.")
        .arg(QDir::toNativeSeparators(path), QString::number(line), what);
}
QString SkippedUnreadable(int line, int begins, const QString& what) {
    if (begins == 0 || begins == line)
        return QCoreApplication::translate("adress", "Line %1: skipped: %2").arg(line).arg(what);
    return QCoreApplication::translate("adress",
                                       "Line %1: the card beginning on line %2 was skipped: %3")
        .arg(line)
        .arg(begins)
        .arg(what);
}
// The reader's fault texts from here to NotAVCard are worded to follow a colon and end with a full
// stop, as ReadFaultAt and SkippedUnreadable need.
QString CsvQuoteNotClosed() {
    return QCoreApplication::translate("adress", "a quotation mark is never closed.");
}
QString CsvQuoteInUnquoted() {
    return QCoreApplication::translate("adress", "a quotation mark inside an unquoted field.");
}
QString CsvLoneCarriageReturn() {
    return QCoreApplication::translate(
        "adress", "a carriage return (CR) without a line feed outside quotation marks.");
}
QString CsvTextAfterQuote() {
    return QCoreApplication::translate("adress", "text after a closing quotation mark.");
}
QString CsvColumnTwice(const QString& name) {
    return QCoreApplication::translate("adress", "the column %1 appears twice.").arg(name);
}
QString CsvNoKnownColumn(const QStringList& known) {
    return QCoreApplication::translate("adress", "the header row has no known column (%1).")
        .arg(known.join(QStringLiteral(", ")));
}
// The row's own number comes first, the header's second: "5 fields, but the header row has 7."
QString CsvFieldCount(int count, int expected) {
    return QCoreApplication::translate("adress", "%1 fields, but the header row has %2.")
        .arg(count)
        .arg(expected);
}
QString VCardBadName() {
    return QCoreApplication::translate("adress", "the line has no valid property name.");
}
QString VCardNoColon() {
    return QCoreApplication::translate("adress", "the line has no colon.");
}
QString VCardControlCharacter() {
    return QCoreApplication::translate("adress", "a control character in the value.");
}
// Concerns the earlier card, still open when the second BEGIN is met; VCardNotEnded has no such
// second BEGIN to point at.
QString VCardUnexpectedBegin() {
    return QCoreApplication::translate("adress", "the card never ends: another BEGIN:VCARD "
                                                 "follows before its END:VCARD.");
}
QString VCardUnexpectedEnd() {
    return QCoreApplication::translate("adress", "END that does not end a vCard.");
}
QString VCardOutsideCard() {
    return QCoreApplication::translate("adress",
                                       "the line stands outside BEGIN:VCARD ... END:VCARD.");
}
QString VCardNotEnded() {
    return QCoreApplication::translate("adress", "the card never ends with END:VCARD.");
}
QString NotAVCard() {
    return QCoreApplication::translate("adress", "the file holds no BEGIN:VCARD: it is not a "
                                                 "vCard file.");
}
// The notes have no full stop, unlike the fault texts: PlanImport appends a reader's notes to the
// same list of changes as ChangeCut and ChangeReplaced, which have none either.
QString NoteNameWhole() {
    return QCoreApplication::translate(
        "adress", "the name was given whole, not as surname and first name: all of it is in "
                  "EfterNamn");
}
QString NoteNamedAfterOrganisation() {
    return QCoreApplication::translate("adress",
                                       "no name of a person: named after the organisation");
}
QString NoteNamedAfterEmail() {
    return QCoreApplication::translate("adress", "no name: named after the e-mail address");
}
QString NotePropertiesLeftOut(const QStringList& names) {
    return QCoreApplication::translate("adress", "not kept (no place for them): %1")
        .arg(names.join(QStringLiteral(", ")));
}
QString NotePropertiesUnreadable(const QStringList& names) {
    return QCoreApplication::translate(
               "adress", "left out, holding a control character that no box takes: %1")
        .arg(names.join(QStringLiteral(", ")));
}
QString VCardGroupCard(const QString& name) {
    // A nameless group gets a sentence of its own, so that no empty quotation marks are shown.
    if (name.isEmpty())
        return QCoreApplication::translate("adress",
                                           "a group of contacts, not a person (KIND:group).");
    return QCoreApplication::translate("adress",
                                       "the group of contacts \"%1\", not a person (KIND:group).")
        .arg(name);
}
// PlanImport passes only what stands before the first colon of each extra: "Titel: chef" is listed
// as "Titel", as the full line is in the comment.
QString KeptInComment(const QStringList& labels) {
    return QCoreApplication::translate("adress", "kept in Anteckningar: %1")
        .arg(labels.join(QStringLiteral(", ")));
}
// Takes the whole lines and not just their labels, since this message is where their text still
// appears. They are parted by semicolons because a line may hold commas.
QString NotKeptInComment(const QStringList& lines) {
    return QCoreApplication::translate("adress", "not kept, Anteckningar is full: %1")
        .arg(lines.join(QStringLiteral("; ")));
}

// Counts characters, not UTF-16 units: an emoji stored as a surrogate pair counts once. A "?"
// already in the text is not counted. For the comment the number covers the note and the extras
// that were added to it.
QString ChangeReplaced(const QString& field, int count) {
    return QCoreApplication::translate("adress",
                                       "%1: %2 characters outside the code page became \"?\"")
        .arg(field)
        .arg(count);
}
// PlanImport cuts after replacing, when each character is a single unit, so the width counts
// characters. The kept text is the one before the last trimming of spaces.
QString ChangeCut(const QString& field, int width, const QString& kept) {
    return QCoreApplication::translate("adress", "%1: cut to %2 characters: \"%3\"")
        .arg(field)
        .arg(width)
        .arg(kept);
}
QString SkippedPerson(int line) {
    return QCoreApplication::translate("adress", "Line %1: skipped: nothing to save").arg(line);
}
QString PersonHeading(int line, const QString& listText) {
    return QCoreApplication::translate("adress", "Line %1: %2").arg(line).arg(listText);
}
// People() and Slots() bring their own number and word, so the sentence around them needs no
// plural forms; only the limit is a bare number.
QString PastSlotLimit(qint32 count, qint32 slotTotal, qint32 limit) {
    return QCoreApplication::translate(
               "adress", "adress: %1 do not fit: the register has %2 and records are saved "
                         "only in slots 1 to %3. Nothing was imported.")
        .arg(People(count), Slots(slotTotal))
        .arg(limit);
}
QString DryRunSummary(qint32 count, int changed, int skipped) {
    return QCoreApplication::translate("adress", "%1 would be imported, %2 with changes, %3. "
                                                 "Nothing was written (--dry-run).")
        .arg(People(count))
        .arg(changed)
        .arg(Skipped(skipped));
}
QString ImportSummary(qint32 count, qint32 firstSlot, qint32 lastSlot, int changed, int skipped) {
    // With nobody imported there is no slot range to show, so the slots and the number of changes
    // are not used.
    if (count == 0)
        return QCoreApplication::translate("adress", "Nobody was imported, %1.")
            .arg(Skipped(skipped));
    // Three people in slots 10 to 12, one of them changed, give "3 people imported (slots 10-12),
    // 1 with changes, 0 skipped."
    return QCoreApplication::translate("adress", "%1 imported (%2), %3 with changes, %4.")
        .arg(People(count), SlotRange(firstSlot, lastSlot))
        .arg(changed)
        .arg(Skipped(skipped));
}
// The first number is those saved before the stop, the second all that were to be saved.
QString ImportStopped(qint32 done, qint32 count) {
    return QCoreApplication::translate("adress", "adress: the import stopped: %1 of %2 were saved.")
        .arg(People(done))
        .arg(count);
}
QString KnownInRegister(int line, const QString& listText, qint32 slot, bool added) {
    // Each outcome is a whole sentence of its own rather than a shared beginning with an ending
    // added, so a translation can order the words freely.
    if (added)
        return QCoreApplication::translate(
                   "adress", "Line %1: %2 is already in the register (slot %3); added again "
                             "all the same")
            .arg(line)
            .arg(listText)
            .arg(slot);
    return QCoreApplication::translate(
               "adress", "Line %1: %2 is already in the register (slot %3) and is not added")
        .arg(line)
        .arg(listText)
        .arg(slot);
}
// Both numbers are lines of the import file, whereas KnownInRegister ends with a slot of the
// register.
QString KnownInFile(int line, const QString& listText, int sameAsLine, bool added) {
    if (added)
        return QCoreApplication::translate(
                   "adress", "Line %1: %2 is the same person as on line %3; added again all "
                             "the same")
            .arg(line)
            .arg(listText)
            .arg(sameAsLine);
    return QCoreApplication::translate(
               "adress", "Line %1: %2 is the same person as on line %3 and is not added twice")
        .arg(line)
        .arg(listText)
        .arg(sameAsLine);
}
// Each count above zero adds one complete sentence. When both are zero the result is an empty
// string, so a caller has nothing to show.
QString KnownSummary(int inRegister, int inFile, bool added) {
    QStringList parts;
    if (inRegister > 0)
        parts << (added ? QCoreApplication::translate(
                              "adress", "%n already in the register, added again all the same.",
                              nullptr, inRegister)
                        : QCoreApplication::translate("adress",
                                                      "%n already in the register and not added.",
                                                      nullptr, inRegister));
    if (inFile > 0)
        parts << (added ? QCoreApplication::translate(
                              "adress", "%n in the file twice, added twice all the same.", nullptr,
                              inFile)
                        : QCoreApplication::translate(
                              "adress", "%n in the file twice and added once.", nullptr, inFile));
    // Joining puts the space only between two sentences; a single one gets none before or after
    // it.
    return parts.join(u' ');
}
} // namespace Msg
