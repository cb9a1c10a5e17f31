#pragma once

#include "register/FileError.h"

#include <QFile>

// What a file offered as a data file seems to be, judged by what it holds,
// not by its length: a register whose last slot was cut short (a power cut
// while a person was added) is still a register, its slots counted by
// SlotCountForLength.
//
// A register shows itself by what every slot this program writes holds: a
// Deleted field of 0 or -1, the bytes 00 00 or FF FF at 190, which no text
// in UTF-8, UTF-16 or an 8-bit code page has there. A text or contact file
// shows itself by a byte-order mark (UTF-8, UTF-16, UTF-32), by UTF-16's
// zero bytes between letters, or by a first line of text within the first
// slot's texts, which no slot holds (its texts are single lines): a vCard's
// BEGIN:VCARD, a CSV file's header. A file is a register when one of its
// first slots shows itself as a slot (and it is no UTF-32, which holds 00 00
// everywhere), so that every register this program writes opens, whatever
// its texts hold; a file too short to hold a Deleted field (a register of 0
// slots and a part, by the count's rounding) needs only to show no sign of
// text.
enum class DataFileKind {
    Register, // a register this program may have written (an empty file too)
    Unknown,  // neither text nor slots this program wrote
    VCard,    // text that begins as a vCard does
    Csv,      // text whose first line has fields separated by commas, semicolons or tabs
    Text,     // other text
};

// Reads at most the file's first 4 KB; the position afterwards is anywhere.
// A file that cannot be read counts as a register: the read that follows
// reports the failure.
DataFileKind KindOfDataFile(QFile& file);

// The same for the file at path, which is opened to read it: whether it is
// a data file, for the rules that keep a register's files from being
// replaced. A file that cannot be opened counts as one, so that what may be
// a register's is not replaced; nothing at path is none.
bool IsDataFile(const QString& path);

// The data file in the folder of commentsPath whose comments file it is: a
// file there, other than except, whose comments path (CommentPathFor with
// "cmt") names commentsPath without regard to case, and that is a data file
// (IsDataFile). Empty when there is none. Replacing that file would give
// another register's people other comments.
QString DataFileOwningComments(const QString& commentsPath, const QString& except = {});

// The refusal for a file that is not a register (kind not Register):
// FileFault::NotARegister, naming what the file seems to be and how its
// people can be imported instead.
FileError NotARegisterError(const QString& path, DataFileKind kind);
