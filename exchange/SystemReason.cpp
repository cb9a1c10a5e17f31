/*
 * Translates the system's English error texts by using the text itself as the translation key, and
 * offers the table of known failures as a begin and end pair. The table marks its texts for Qt's
 * translation tools and is what callers walk through; the translating function doesn't search it,
 * but both share the context "SystemReason", which has to stay the same in the two places.
 */
#include "exchange/SystemReason.h"

#include <QCoreApplication>

#include <cerrno>
#include <iterator>

namespace {

// The texts as the GNU C library writes them in the C locale; Qt's own four
// (ENOENT, EACCES, EMFILE, ENOSPC) are word for word the same.
constexpr KnownReason Known[] = {
    {EPERM, QT_TRANSLATE_NOOP("SystemReason", "Operation not permitted")},
    {ENOENT, QT_TRANSLATE_NOOP("SystemReason", "No such file or directory")},
    {EIO, QT_TRANSLATE_NOOP("SystemReason", "Input/output error")},
    {ENXIO, QT_TRANSLATE_NOOP("SystemReason", "No such device or address")},
    {EBADF, QT_TRANSLATE_NOOP("SystemReason", "Bad file descriptor")},
    {EAGAIN, QT_TRANSLATE_NOOP("SystemReason", "Resource temporarily unavailable")},
    {ENOMEM, QT_TRANSLATE_NOOP("SystemReason", "Cannot allocate memory")},
    {EACCES, QT_TRANSLATE_NOOP("SystemReason", "Permission denied")},
    {EBUSY, QT_TRANSLATE_NOOP("SystemReason", "Device or resource busy")},
    {EEXIST, QT_TRANSLATE_NOOP("SystemReason", "File exists")},
    {EXDEV, QT_TRANSLATE_NOOP("SystemReason", "Invalid cross-device link")},
    {ENODEV, QT_TRANSLATE_NOOP("SystemReason", "No such device")},
    {ENOTDIR, QT_TRANSLATE_NOOP("SystemReason", "Not a directory")},
    {EISDIR, QT_TRANSLATE_NOOP("SystemReason", "Is a directory")},
    {EINVAL, QT_TRANSLATE_NOOP("SystemReason", "Invalid argument")},
    {ENFILE, QT_TRANSLATE_NOOP("SystemReason", "Too many open files in system")},
    {EMFILE, QT_TRANSLATE_NOOP("SystemReason", "Too many open files")},
    {ETXTBSY, QT_TRANSLATE_NOOP("SystemReason", "Text file busy")},
    {EFBIG, QT_TRANSLATE_NOOP("SystemReason", "File too large")},
    {ENOSPC, QT_TRANSLATE_NOOP("SystemReason", "No space left on device")},
    {ESPIPE, QT_TRANSLATE_NOOP("SystemReason", "Illegal seek")},
    {EROFS, QT_TRANSLATE_NOOP("SystemReason", "Read-only file system")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("SystemReason", "File name too long")},
    {ENOLCK, QT_TRANSLATE_NOOP("SystemReason", "No locks available")},
    {ELOOP, QT_TRANSLATE_NOOP("SystemReason", "Too many levels of symbolic links")},
    {EINTR, QT_TRANSLATE_NOOP("SystemReason", "Interrupted system call")},
#ifdef EDQUOT
    {EDQUOT, QT_TRANSLATE_NOOP("SystemReason", "Disk quota exceeded")},
#endif
#ifdef ESTALE
    {ESTALE, QT_TRANSLATE_NOOP("SystemReason", "Stale file handle")},
#endif
};

} // namespace

// The match is on the whole text, so a reason with anything added, such as a file name, finds no
// translation. Qt returns the source text when it has none, which is how an unknown reason comes
// back unchanged.
QString SwedishReason(const QString& reason) {
    // The temporary UTF-8 bytes live until the call returns, so the pointer into them is valid
    // throughout it.
    return QCoreApplication::translate("SystemReason", reason.toUtf8().constData());
}

// The rows are static, so the pointers stay valid for as long as the program runs.
const KnownReason* KnownReasonsBegin() {
    return std::begin(Known);
}
// One past the last row, not to be dereferenced. The number of rows depends on whether the
// platform defines EDQUOT and ESTALE, so walk from begin to end rather than rely on a fixed count.
const KnownReason* KnownReasonsEnd() {
    return std::end(Known);
}
