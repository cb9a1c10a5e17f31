/*
 * Declares the texts of the sync command as functions, not constants, so that a text is translated
 * when it is asked for and not before the translations are installed.
 */
#pragma once

// The texts of the sync command (see Messages.h).

#include <QString>

namespace Msg {

// Goes into the command table as a plain function pointer, so it can't take parameters, not even
// ones with defaults.
QString SummarySync();
QString NameFolder();
QString ArgumentFolder();
QString OptionSyncDryRun();
QString OptionManyDeletions();
QString OptionAllChanged();

QString NotAFolder(const QString& path);
QString SyncRegisterOpen(const QString& dataPath);
QString StateUnusable(const QString& reason);

QString CardSkipped(const QString& file, const QString& reason);
QString SameUidTwice();
QString RecordSkipped(qint32 slot, const QString& reason);

QString ToRegisterAdd(const QString& listText);
QString ToRegisterChange(qint32 slot, const QString& listText);
QString ToRegisterDelete(qint32 slot, const QString& listText);
QString ToFolderAdd(const QString& file, const QString& listText);
QString ToFolderChange(const QString& file, const QString& listText);
QString ToFolderDelete(const QString& file, const QString& listText);
QString BothChanged(const QString& listText, const QString& keptPath);
QString PairedDiffering(const QString& listText, const QString& keptPath);
QString Matched(int count);
QString TooManyDeletions(const QString& side, int deleted, int total);
QString AnotherRegister(int people, const QString& dataPath);
QString SideRegister();
QString SideFolder();
// Three counts for the register, then three for the folder, both in the order new, changed,
// deleted. All six are ints, so a mix-up compiles.
QString SyncSummary(int added, int changed, int deleted, int cardsAdded, int cardsChanged,
                    int cardsDeleted);
QString SyncNothingWritten();
QString SyncStopped();

} // namespace Msg
