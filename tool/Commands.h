#pragma once

#include "exchange/ExchangeFormat.h"
#include "tool/Console.h"

#include <QString>

// The tool's commands, each given its checked options; each returns its
// exit status and reports its own failures on the console.

enum class ListFormat { Plain, Tsv, Json };

// How an export writes its format: vCard 3.0 or 4.0, CSV as RFC 4180 has it
// or for a Swedish spreadsheet.
struct ExportForm {
    ExchangeFormat format = ExchangeFormat::VCard;
    bool vcard4 = false;
    bool spreadsheet = false;
};

// How import adds: --dry-run writes nothing; --add-existing adds the people
// already in the register all the same.
struct ImportOptions {
    bool dryRun = false;
    bool addExisting = false;
};

int ListCommand(const Console& console, const QString& dataPath, bool deleted, ListFormat format);
int SearchCommand(const Console& console, const QString& dataPath, const QString& text,
                  ListFormat format);
int ShowCommand(const Console& console, const QString& dataPath, qint32 slot);
int ExportCommand(const Console& console, const QString& dataPath, const ExportForm& form,
                  const QString& outputPath);
int ImportCommand(const Console& console, const QString& dataPath, ExchangeFormat format,
                  const QString& inputPath, const ImportOptions& options);
int UndeleteCommand(const Console& console, const QString& dataPath, qint32 slot);
int CheckCommand(const Console& console, const QString& dataPath);
// How sync runs: --dry-run, whether it may delete more than half of either
// side's people, and whether it may go on when none of the register's people
// the last sync saw is as it was.
struct SyncOptions {
    bool dryRun = false;
    bool manyDeletions = false;
    bool allChanged = false;
};
int SyncCommand(const Console& console, const QString& folder, const QString& dataPath,
                const SyncOptions& options);
int CompactCommand(const Console& console, const QString& dataPath, const QString& newDataPath);
