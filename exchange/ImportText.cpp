/*
 * Packs notes one after another from the start of a part; a note without room or without a part
 * gets its own buffer.
 */
#include "exchange/ImportText.h"

// m_buffer is declared first, so it is filled before data() and size() are taken from it.
ImportText::ImportText(QByteArray utf8, qsizetype from)
    : m_buffer(std::move(utf8)), m_data(m_buffer.data() + from), m_size(m_buffer.size() - from) {}

QByteArray ImportText::Part::keepNote(QByteArrayView utf8, TextEscapes escapes, qsizetype readTo,
                                      qsizetype* replaced) {
    if (readTo > m_kept) {
        char* const at = m_data + m_kept;
        if (const char* end = WriteCp1252FromUtf8(at, m_data + readTo, utf8, escapes, replaced)) {
            // With m_kept 10, a note of 20 bytes moves it to 30, where the next begins.
            m_kept = end - m_data;
            return QByteArray::fromRawData(at, end - at);
        }
    }
    QByteArray own;
    AppendCp1252FromUtf8(own, utf8, escapes, replaced);
    return own;
}

QByteArray KeptNote(ImportText::Part* part, qsizetype readTo, QByteArrayView utf8,
                    TextEscapes escapes, qsizetype* replaced) {
    if (part)
        return part->keepNote(utf8, escapes, readTo, replaced);
    QByteArray own;
    AppendCp1252FromUtf8(own, utf8, escapes, replaced);
    return own;
}
