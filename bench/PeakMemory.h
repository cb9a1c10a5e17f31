#pragma once

#include <QString>

// The process's peak resident set (VmHWM) in KiB, or -1 when the system does
// not tell.
qint64 PeakResidentKiB();

// The name of the small program that starts the window on a directory's
// register and prints its peak memory.
inline constexpr char PeakMemoryProgram[] = "adress_peakmem";
