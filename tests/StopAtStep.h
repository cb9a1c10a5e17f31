#pragma once

// A process stopped after a given step of putting files in place, as a power
// cut or a kill would stop it: set StopAfter, then PairStepDone = StopHere
// (register/StagedFile.h) in a forked child, which then ends with status 3
// at that step.

#ifndef _WIN32
#include <unistd.h>

inline int StopAfter = 0;
inline int StepsDone = 0;
inline void StopHere() {
    if (++StepsDone == StopAfter)
        ::_exit(3);
}
#endif
