#pragma once

#include "exchange/Cp1252Utf8.h"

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

    // A stretch of the text that one reader reads from front to back and
    // keeps its notes in; the stretches of readers side by side do not
    // overlap.
    class Part {
    public:
        QByteArrayView text() const { return {m_data, m_size}; }

        // A note's code-page bytes (see AppendCp1252FromUtf8), written over
        // this part's text before offset readTo, which the reader is done
        // with, when they fit there. The bytes returned then refer to the
        // text's memory (QByteArray::fromRawData): they must not outlive
        // it. utf8 must not lie in that stretch.
        QByteArray keepNote(QByteArrayView utf8, TextEscapes escapes, qsizetype readTo,
                            qsizetype* replaced);

    private:
        friend class ImportText;
        Part(char* data, qsizetype size) : m_data(data), m_size(size) {}
        char* m_data;
        qsizetype m_size;
        qsizetype m_kept = 0; // the notes kept so far end here
    };
    Part part(qsizetype from, qsizetype size) { return Part(m_data + from, size); }

private:
    QByteArray m_buffer;
    char* m_data = nullptr; // taken once, so that no view of the text moves
    qsizetype m_size = 0;
};

// A note's bytes kept in part when there is one, in memory of their own
// otherwise.
QByteArray KeptNote(ImportText::Part* part, qsizetype readTo, QByteArrayView utf8,
                    TextEscapes escapes, qsizetype* replaced);
