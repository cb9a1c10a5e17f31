#pragma once

#include <QDir>
#include <QFileDevice>
#include <QString>

#include <cerrno>
#include <cstring>
#include <utility>
#include <variant>

// Failures a command can refuse on without anything having been written, as
// opposed to a write or read that failed part-way.
enum class FileFault {
    Failed,       // the system refused an operation
    Gone,         // the open file is no longer the file at its path
    CommentsFull, // the comments file has no room left for the comment
    NotARegister, // the file cannot be a register this program wrote (DataFileKind.h)
    Locked,       // another open register (a window) holds the file's lock
};

// A failed file operation: which file, and what the system said about it.
// Register operations only report; each caller decides what a failure means.
struct FileError {
    QString path;
    QString reason;
    FileFault fault = FileFault::Failed;
    // The system's error number (errno) behind reason, for a caller or test
    // that must tell one failure from another without reading its words,
    // which are in the user's language; 0 when the program refused on its own.
    int systemError = 0;

    // The path as the system writes it: with '\' on Windows.
    QString message() const {
        return QDir::toNativeSeparators(path) + QStringLiteral("\n\n") + reason;
    }
};

// A refusal by the system, numbered error (errno), in the system's words.
inline FileError SystemError(const QString& path, int error) {
    return {path, QString::fromLocal8Bit(std::strerror(error)), FileFault::Failed, error};
}

// The failure of the QFile operation that has just returned, in Qt's words.
// Called at once, while errno still holds the number Qt's reason was made
// from. Qt's Windows file engine reports through GetLastError and leaves
// errno alone, so there the number is 0.
inline FileError LastFileError(const QFileDevice& file) {
#ifdef _WIN32
    const int error = 0;
#else
    const int error = errno;
#endif
    return {file.fileName(), file.errorString(), FileFault::Failed, error};
}

// The result of a register operation: a value, or the error that stopped it.
// Marked nodiscard, so that a failure dropped by accident is a compile
// warning; a caller that drops one on purpose says so with a (void) cast.
template <class T> class [[nodiscard]] Expected {
public:
    Expected(T value) : m_state(std::move(value)) {}
    Expected(FileError error) : m_state(std::move(error)) {}

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() { return std::get<0>(m_state); }
    const T& value() const { return std::get<0>(m_state); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const FileError& error() const { return std::get<1>(m_state); }

private:
    std::variant<T, FileError> m_state;
};

template <> class [[nodiscard]] Expected<void> {
public:
    Expected() = default;
    Expected(FileError error) : m_failed(true), m_error(std::move(error)) {}

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const FileError& error() const { return m_error; }

private:
    bool m_failed = false;
    FileError m_error;
};
