#pragma once

// Files that are not ordinary files, and real write faults (the file-size
// limit, a small full file system), for the tests of what the register
// refuses and what it survives. POSIX only: on Windows each reports that it
// could not make its file or fault, and the tests that need one skip there.

#include "tests/FileSizeLimit.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>

// A second name for an existing file.
inline bool MakeHardLink(const QString& existing, const QString& link) {
    return CreateHardLinkW(reinterpret_cast<const wchar_t*>(link.utf16()),
                           reinterpret_cast<const wchar_t*>(existing.utf16()), nullptr) != 0;
}
// Whether file permissions bind this process: Wine runs as its Unix user,
// root included, whatever Windows' own rights say.
inline bool PermissionsBypassed() {
    const QString probe =
        QDir::temp().filePath(QStringLiteral("permission-probe-%1").arg(GetCurrentProcessId()));
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.close();
    file.setPermissions(QFileDevice::ReadOwner);
    const bool writable = file.open(QIODevice::WriteOnly);
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.remove();
    return writable;
}

inline bool MakeFifo(const QString&) {
    return false;
}
inline bool MakeSocket(const QString&) {
    return false;
}
class SmallTmpfs {
public:
    SmallTmpfs(const QString&, int) {}
    bool mounted() const { return false; }
};

#else

#include <cstring>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

inline bool MakeHardLink(const QString& existing, const QString& link) {
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(link).constData()) ==
           0;
}
inline bool PermissionsBypassed() {
    return ::geteuid() == 0;
}

inline bool MakeFifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

// A Unix socket's name in the file system; it stays after the socket closes.
inline bool MakeSocket(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// A tmpfs of kib KiB mounted on the existing folder dir while it lives. Only
// root may mount, and not in every container: check mounted().
class SmallTmpfs {
public:
    SmallTmpfs(const QString& dir, int kib) : m_dir(QFile::encodeName(dir)) {
        const QByteArray options = "size=" + QByteArray::number(kib) + "k";
        m_mounted = ::geteuid() == 0 &&
                    ::mount("tmpfs", m_dir.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallTmpfs() {
        if (m_mounted)
            ::umount2(m_dir.constData(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;
    bool mounted() const { return m_mounted; }

private:
    QByteArray m_dir;
    bool m_mounted = false;
};

#endif
