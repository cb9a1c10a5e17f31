#pragma once

// Set-ups only Linux can make, by kind. A test, or a row of one, that needs
// such a set-up skips on Windows with the kind as its reason, and runs
// everywhere else; the behaviour it guards has a Windows form of its own
// where Windows has one.

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>
#include <QTest>

#include <initializer_list>

namespace LinuxOnly {

#ifdef Q_OS_WIN
inline constexpr bool OnWindows = true;
#else
inline constexpr bool OnWindows = false;
#endif

inline constexpr char SpecialFiles[] =
    "Linux only: pipes, sockets and devices (/dev) among the files of a folder";
inline constexpr char SymbolicLinks[] =
    "Linux only: QFile::link makes a .lnk shortcut on Windows, not a symbolic link";
inline constexpr char FileSizeLimit[] = "Linux only: Windows has no file-size limit (ulimit -f)";
inline constexpr char OpenFileGone[] =
    "Linux only: Windows refuses to delete, move or replace a file that is open";
inline constexpr char NamesInOtherCase[] =
    "Linux only: names that differ only in case are one file on Windows";
inline constexpr char SystemWords[] =
    "Linux only: the C library's words for an error; Windows has its own";
inline constexpr char IcuCollation[] =
    "ICU's collation only: Windows' own counts œ as oe and ß as ss";
inline constexpr char StoppedProcess[] =
    "Linux only: a copy stopped at each of its steps runs in a forked process";
inline constexpr char HostTools[] = "Linux only: runs the host's Qt tools on the sources";

// Whether the current row's name has one of words: the rows name their
// set-ups ("data file is a pipe", "a link to a device").
inline bool RowNames(std::initializer_list<const char*> words) {
    const QByteArray tag = QTest::currentDataTag();
    for (const char* word : words)
        if (tag.contains(word))
            return true;
    return false;
}

} // namespace LinuxOnly

#ifdef Q_OS_WIN
#define SKIP_ON_WINDOWS(reason) QSKIP(reason)
#define SKIP_ON_WINDOWS_IF(condition, reason)                                                      \
    do {                                                                                           \
        if (condition)                                                                             \
            QSKIP(reason);                                                                         \
    } while (false)
#else
#define SKIP_ON_WINDOWS(reason) (void)0
#define SKIP_ON_WINDOWS_IF(condition, reason) (void)0
#endif

// The path a register reports for a file found under another case than the
// one asked for: on Windows the name asked for (both names are one file),
// elsewhere the name on disk.
inline QString FoundInOtherCase(const QString& onDisk, const QString& asked) {
#ifdef Q_OS_WIN
    Q_UNUSED(onDisk);
    return asked;
#else
    Q_UNUSED(asked);
    return onDisk;
#endif
}

// Names in a folder as the file system tells them apart: without regard to
// case on Windows.
inline QStringList AsTheSystemComparesNames(QStringList names) {
#ifdef Q_OS_WIN
    for (QString& name : names)
        name = name.toLower();
#endif
    names.removeDuplicates();
    names.sort();
    return names;
}

// Whether dir holds a file or folder of exactly this name, case included
// (QFileInfo::exists ignores case where the system does).
inline bool HoldsExactName(const QString& dir, const QString& name) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).contains(name);
}
