#pragma once

#include <QString>

// The system's reason for a failed file operation, in Swedish. Qt and the C
// library report in English (Qt's texts for a missing file, a refused
// access, a full disk and too many open files are English in every
// locale); the English texts of the failures file operations meet are
// translated with the program's messages. A reason already in Swedish (the
// register's own) or one the table does not know is returned as it is.
QString SwedishReason(const QString& reason);

// The failures the table knows: the error number and the C library's
// English text for it, which is the text translated.
struct KnownReason {
    int code;
    const char* text;
};
const KnownReason* KnownReasonsBegin();
const KnownReason* KnownReasonsEnd();
