/*
 * Builds the texts of the sync command: its help, its faults, the line for a change on either side
 * and the closing summary. Each text is looked up in the translation context "adress" at the
 * moment of the call, and the values are put in afterwards, so a translation may place %1 and %2
 * in another order. Nothing is printed here; the caller gets a string. The English text is also
 * the key of its translation, so changing even a space in it loses the translated text until the
 * translations follow.
 */
#include "tool/SyncMessages.h"

#include <QCoreApplication>

namespace Msg {

QString SummarySync() {
    return QCoreApplication::translate(
        "adress", "makes a folder of vCards (synced by vdirsyncer) and the register the same");
}
QString NameFolder() {
    return QCoreApplication::translate("adress", "FOLDER");
}
QString ArgumentFolder() {
    return QCoreApplication::translate(
        "adress", "The folder of cards, one vCard to a file, that vdirsyncer keeps the same as an "
                  "address book on a server.");
}
QString OptionSyncDryRun() {
    return QCoreApplication::translate(
        "adress", "Prints what would change on each side, and writes nothing.");
}
// The texts of this option and the next state the limits in words: "more than half" and "none".
// They must be changed along with the tests in the sync itself.
QString OptionManyDeletions() {
    return QCoreApplication::translate(
        "adress", "Lets the sync delete more than half of the people on either side.");
}

QString OptionAllChanged() {
    return QCoreApplication::translate(
        "adress", "Lets the sync go on when none of the people the last sync saw in the register "
                  "is as it was (the folder may belong to another register).");
}

QString NotAFolder(const QString& path) {
    return QCoreApplication::translate("adress", "adress: %1: there is no such folder.").arg(path);
}
// The exit status 3 is written out in the text, so it has to be kept equal to the status the
// command ends with.
QString SyncRegisterOpen(const QString& dataPath) {
    return QCoreApplication::translate(
               "adress",
               "adress: %1 is open in the window: the sync needs the register to itself. Close "
               "the window, or try again later (exit status 3).")
        .arg(dataPath);
}
// The reason stands between two sentences and has to bring its own full stop.
QString StateUnusable(const QString& reason) {
    return QCoreApplication::translate(
               "adress",
               "adress: the state of the last sync cannot be read: %1 Nothing was synced.")
        .arg(reason);
}

// Both values go in with one call of arg, which fills the places in a single pass: a "%2" within
// the file name stays as it is and is not taken for the place of the reason.
QString CardSkipped(const QString& file, const QString& reason) {
    return QCoreApplication::translate("adress",
                                       "adress: %1: the card was passed over and left as it is: %2")
        .arg(file, reason);
}
// Carries no "adress:" in front, so it can stand as the reason in CardSkipped.
QString SameUidTwice() {
    return QCoreApplication::translate("adress",
                                       "Another file in the folder holds a card of the same UID.");
}
// The slot goes in first, as a number can't hold a place marker; a "%1" in the reason is then left
// alone.
QString RecordSkipped(qint32 slot, const QString& reason) {
    return QCoreApplication::translate("adress", "adress: slot %1 was passed over: %2")
        .arg(slot)
        .arg(reason);
}

QString ToRegisterAdd(const QString& listText) {
    return QCoreApplication::translate("adress", "register: new   %1").arg(listText);
}
QString ToRegisterChange(qint32 slot, const QString& listText) {
    return QCoreApplication::translate("adress", "register: changed %1 (slot %2)")
        .arg(listText)
        .arg(slot);
}
QString ToRegisterDelete(qint32 slot, const QString& listText) {
    return QCoreApplication::translate("adress", "register: deleted %1 (slot %2)")
        .arg(listText)
        .arg(slot);
}
// The parameters have the file first, the text has the person first: "a.vcf" and "Eva Berg" give
// "Eva Berg (a.vcf)". The same goes for the two functions that follow, and since both are strings
// the compiler won't notice a swap.
QString ToFolderAdd(const QString& file, const QString& listText) {
    return QCoreApplication::translate("adress", "folder: new   %1 (%2)").arg(listText, file);
}
QString ToFolderChange(const QString& file, const QString& listText) {
    return QCoreApplication::translate("adress", "folder: changed %1 (%2)").arg(listText, file);
}
QString ToFolderDelete(const QString& file, const QString& listText) {
    return QCoreApplication::translate("adress", "folder: deleted %1 (%2)").arg(listText, file);
}
QString BothChanged(const QString& listText, const QString& keptPath) {
    return QCoreApplication::translate(
               "adress",
               "Changed on both sides: %1. The register's fields were kept; the card as it was is "
               "kept in %2.")
        .arg(listText, keptPath);
}
QString PairedDiffering(const QString& listText, const QString& keptPath) {
    return QCoreApplication::translate("adress",
                                       "On both sides, but not alike: %1. The register's fields "
                                       "were kept; the card as it was is kept in %2.")
        .arg(listText, keptPath);
}
// The count is handed to translate itself, not to arg: Qt puts it in for %n and picks the plural
// form from the loaded translation. The nullptr before it is the unused disambiguation. Without a
// translation, 1 reads "1 person(s)".
QString Matched(int count) {
    return QCoreApplication::translate(
        "adress", "%n person(s) already on both sides were paired, not added again.", nullptr,
        count);
}
// For 6 deleted of 10 on the register's side it says "would delete 6 of the 10 people in the
// register". The numbers go in before the side, so the text of the side is not searched again.
QString TooManyDeletions(const QString& side, int deleted, int total) {
    return QCoreApplication::translate(
               "adress",
               "adress: the sync would delete %1 of the %2 people in %3. Nothing was synced. If "
               "that is what you want, sync again with --allow-many-deletions.")
        .arg(deleted)
        .arg(total)
        .arg(side);
}
// people counts those the last sync saw in the register, not those there now. The path goes in
// last, so a percent sign in it is left as it is.
QString AnotherRegister(int people, const QString& dataPath) {
    return QCoreApplication::translate(
               "adress",
               "adress: of the %1 people the last sync of this folder saw in the register, none is "
               "as it was in %2: was the folder last synced with another register? Nothing was "
               "synced. Sync the folder with its own register, or this register with a new "
               "folder; if every one of them was changed on purpose, sync again with "
               "--allow-all-changed.")
        .arg(people)
        .arg(dataPath);
}
// This and SideFolder are written to fit inside the sentence of TooManyDeletions: small first
// letter, article, no full stop.
QString SideRegister() {
    return QCoreApplication::translate("adress", "the register");
}
QString SideFolder() {
    return QCoreApplication::translate("adress", "the folder");
}
// SyncSummary(1, 0, 2, 0, 3, 0) reads "Register: 1 new, 0 changed, 2 deleted. Folder: 0 new, 3
// changed, 0 deleted."
QString SyncSummary(int added, int changed, int deleted, int cardsAdded, int cardsChanged,
                    int cardsDeleted) {
    return QCoreApplication::translate(
               "adress",
               "Register: %1 new, %2 changed, %3 deleted. Folder: %4 new, %5 changed, %6 deleted.")
        .arg(added)
        .arg(changed)
        .arg(deleted)
        .arg(cardsAdded)
        .arg(cardsChanged)
        .arg(cardsDeleted);
}
QString SyncNothingWritten() {
    return QCoreApplication::translate("adress", "Nothing was written (--dry-run).");
}
QString SyncStopped() {
    return QCoreApplication::translate(
        "adress", "adress: the sync stopped part-way; the next sync finishes it.");
}

} // namespace Msg
