#include "tool/SyncMessages.h"

#include <QCoreApplication>

namespace {

QString Tr(const char* text, int n = -1) {
    return QCoreApplication::translate("adress", text, nullptr, n);
}

} // namespace

namespace Msg {

QString SummarySync() {
    return Tr("makes a folder of vCards (synced by vdirsyncer) and the register the same");
}
QString NameFolder() {
    return Tr("FOLDER");
}
QString ArgumentFolder() {
    return Tr("The folder of cards, one vCard to a file, that vdirsyncer keeps the same as an "
              "address book on a server.");
}
QString OptionSyncDryRun() {
    return Tr("Prints what would change on each side, and writes nothing.");
}
QString OptionManyDeletions() {
    return Tr("Lets the sync delete more than half of the people on either side.");
}

QString NotAFolder(const QString& path) {
    return Tr("adress: %1: there is no such folder.").arg(path);
}
QString SyncRegisterOpen(const QString& dataPath) {
    return Tr("adress: %1 is open in the window: the sync needs the register to itself. Close "
              "the window, or try again later (exit status 3).")
        .arg(dataPath);
}
QString StateUnusable(const QString& reason) {
    return Tr("adress: the state of the last sync cannot be read: %1 Nothing was synced.")
        .arg(reason);
}

QString CardSkipped(const QString& file, const QString& reason) {
    return Tr("adress: %1: the card was passed over and left as it is: %2").arg(file, reason);
}
QString SameUidTwice() {
    return Tr("Another file in the folder holds a card of the same UID.");
}
QString RecordSkipped(qint32 slot, const QString& reason) {
    return Tr("adress: slot %1 was passed over: %2").arg(slot).arg(reason);
}

QString ToRegisterAdd(const QString& listText) {
    return Tr("register: new   %1").arg(listText);
}
QString ToRegisterChange(qint32 slot, const QString& listText) {
    return Tr("register: changed %1 (slot %2)").arg(listText).arg(slot);
}
QString ToRegisterDelete(qint32 slot, const QString& listText) {
    return Tr("register: deleted %1 (slot %2)").arg(listText).arg(slot);
}
QString ToFolderAdd(const QString& file, const QString& listText) {
    return Tr("folder: new   %1 (%2)").arg(listText, file);
}
QString ToFolderChange(const QString& file, const QString& listText) {
    return Tr("folder: changed %1 (%2)").arg(listText, file);
}
QString ToFolderDelete(const QString& file, const QString& listText) {
    return Tr("folder: deleted %1 (%2)").arg(listText, file);
}
QString BothChanged(const QString& listText, const QString& keptPath) {
    return Tr("Changed on both sides: %1. The register's fields were kept; the card as it was is "
              "kept in %2.")
        .arg(listText, keptPath);
}
QString Matched(int count) {
    return Tr("%n person(s) already on both sides were paired, not added again.", count);
}
QString TooManyDeletions(const QString& side, int deleted, int total) {
    return Tr("adress: the sync would delete %1 of the %2 people in %3. Nothing was synced. If "
              "that is what you want, sync again with --allow-many-deletions.")
        .arg(deleted)
        .arg(total)
        .arg(side);
}
QString SideRegister() {
    return Tr("the register");
}
QString SideFolder() {
    return Tr("the folder");
}
QString SyncSummary(int added, int changed, int deleted, int cardsAdded, int cardsChanged,
                    int cardsDeleted) {
    return Tr("Register: %1 new, %2 changed, %3 deleted. Folder: %4 new, %5 changed, %6 deleted.")
        .arg(added)
        .arg(changed)
        .arg(deleted)
        .arg(cardsAdded)
        .arg(cardsChanged)
        .arg(cardsDeleted);
}
QString SyncNothingWritten() {
    return Tr("Nothing was written (--dry-run).");
}
QString SyncStopped() {
    return Tr("adress: the sync stopped part-way; the next sync finishes it.");
}

} // namespace Msg
