#pragma once

#include "tool/Cp1252Utf8.h"

#include <QByteArray>
#include <QByteArrayView>

// The text of an import file as UTF-8, which a reader reads once from front
// to back, and the place where its notes are kept as the code page's bytes:
// over the part of the text already read. A full register's notes are
// 200 MB; kept there, they take no memory of their own. A note that does not
// fit there yet (near the start of a file) gets memory of its own.
class ImportText {
public:
    // The text from offset from on (past a byte order mark).
    explicit ImportText(QByteArray utf8, qsizetype from = 0);
    // Moved, never copied: the notes kept refer to one buffer.
    ImportText(ImportText&&) = default;
    ImportText& operator=(ImportText&&) = default;
    ImportText(const ImportText&) = delete;
    ImportText& operator=(const ImportText&) = delete;

    QByteArrayView text() const { return {m_data, m_size}; }

    // A note's code-page bytes (see AppendCp1252FromUtf8), written over the
    // text before offset readTo, which the reader is done with, when they fit
    // there. The bytes returned then refer to this text's memory
    // (QByteArray::fromRawData): they must not outlive it.
    QByteArray keepNote(QByteArrayView utf8, TextEscapes escapes, qsizetype readTo,
                        qsizetype* replaced);

private:
    QByteArray m_buffer;
    char* m_data = nullptr; // taken once, so that no view of the text moves
    qsizetype m_size = 0;
    qsizetype m_kept = 0; // the notes kept so far end here
};

// A note's bytes kept in text when there is one, in memory of their own
// otherwise.
QByteArray KeptNote(ImportText* text, qsizetype readTo, QByteArrayView utf8, TextEscapes escapes,
                    qsizetype* replaced);
