#pragma once

// A large register that looks like one a user built up over the years:
// Swedish surnames and first names (å, ä, ö, é, mixed case, double names),
// addresses, telephone numbers and comments of several lines, in no
// particular order. The same seed always gives the same bytes.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

inline constexpr int FullRegisterRecords = 32767;
inline constexpr quint64 DefaultRegisterSeed = 0x5eed'adde55ULL;

struct GeneratedRegister {
    QByteArray data;     // the slots, all live
    QByteArray comments; // the comments the slots point into
};

GeneratedRegister GenerateRegister(int records, quint64 seed = DefaultRegisterSeed);

// Writes the pair as the program expects it: dir/Adress.dat and dir/Adress.cmt.
void WriteRegisterTo(const QString& dir, const GeneratedRegister& reg);

// The one full register of this run, generated on first use.
const GeneratedRegister& FullRegister();
