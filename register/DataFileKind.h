#pragma once

#include "register/FileError.h"

#include <QFile>

// What a file offered as a data file seems to be. Every data file this
// program writes is a whole number of 200-byte slots, and every slot it
// writes holds 0 or -1 in its Deleted field, that is the bytes 00 00 or
// FF FF, which a text file never has; a file of another length, or one whose
// first slot reads as text there, cannot be a register it wrote.
enum class DataFileKind {
    Register,      // a register this program may have written (an empty file too)
    NotWholeSlots, // not text, but its length is no whole number of slots
    VCard,         // text that begins as a vCard does
    Csv,           // text whose first line has fields separated by commas or semicolons
    Text,          // other text
};

// Reads at most the file's first 4 KB; the position afterwards is anywhere.
// A file that cannot be read counts as a register: the read that follows
// reports the failure.
DataFileKind KindOfDataFile(QFile& file);

// The refusal for a file that is not a register (kind not Register):
// FileFault::NotARegister, naming what the file seems to be and how its
// people can be imported instead.
FileError NotARegisterError(const QString& path, qint64 length, DataFileKind kind);
