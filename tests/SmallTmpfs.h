#pragma once

// A real full disk for tests: a tmpfs of a few pages mounted on a scratch
// directory, where writes past its size fail with "No space left on device".
// Mounting needs root (or the capability); where it is refused, Mounted() is
// false and the test skips. Unmounted lazily on destruction, so that files
// still open on it do not keep it mounted.

#include <QString>
#include <QTemporaryDir>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif

class SmallTmpfs {
public:
    explicit SmallTmpfs(qint64 bytes) {
#ifdef Q_OS_LINUX
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=700";
        m_mounted = m_dir.isValid() && ::mount("tmpfs", qPrintable(m_dir.path()), "tmpfs", 0,
                                               options.constData()) == 0;
#else
        Q_UNUSED(bytes);
#endif
    }
    ~SmallTmpfs() {
#ifdef Q_OS_LINUX
        if (m_mounted)
            ::umount2(qPrintable(m_dir.path()), MNT_DETACH);
#endif
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool Mounted() const {
        return m_mounted;
    }
    QString FilePath(const QString& name) const {
        return m_dir.filePath(name);
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};
