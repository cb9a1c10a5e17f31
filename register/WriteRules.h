#pragma once

#include <QtGlobal>

// How the program writes the register's two files (laid out in SlotLayout.h)
// so that a failure or a stop at any moment loses nothing already saved, and
// what it may touch beside them. Every writer in RecordStore, RegisterCopy
// and StagedFile keeps these rules; the tests named here hold them.
//
// Saving (SaveRecord, AppendRecords)
// - A comment goes at the comments file's end + 1, or, where slots point at
//   ranges past that end (a comments file cut short), at the first place
//   past it that overlaps none of them, live or deleted: no record ever
//   shows another's comment. A pointer no save can have written (a range
//   past 2 GB, or longer than MaxBelievedComment) claims no room.
// - The comments are written and synced before any slot that points at
//   them is written; then the slots are written and synced. A slot
//   therefore never points at bytes the comments file lacks, whichever
//   write fails. A batch (an import) writes all its comments, syncs once,
//   then writes all its slots in one write and syncs (test_record_order).
// - A failed save of new slots cuts both files back to their lengths before
//   it, so that nothing of it lists at the next start. A write the system
//   takes only in part is followed by another, whose failure names why.
// - Nothing in the comments file is overwritten; deleting a slot keeps its
//   comment pointer, so that undeleting it brings its comment back.
//
// Copying (Save As: CopyRegister, RenameInTogether)
// - Both files are written whole under staged names beside their targets
//   (target + ".new-" + tag, one tag for the pair, of NewTag's form), each
//   locked while written and synced when done.
// - Then a note (data target + ".copy-" + tag) is written and synced: its
//   text names both targets, the tag, and whether the comments target
//   existed. From then on the copy is finished by whoever finds the note.
// - The old comments file is kept under comments target + ".old-" + tag (a
//   hard link; where the file system has none, the file moved there), the
//   staged comments file is renamed in, then the staged data file; each
//   rename's folder is synced. Last the kept file and then the note go.
// - A rename that fails puts the old comments file back, under a note
//   renamed to ".undo-" + tag, so that both targets change or neither does.
//
// Recovery (RecoverPair, at every open and before every copy onto the names)
// - It finishes what a valid ".copy-" note names and undoes what a valid
//   ".undo-" note names. A note is valid only as an ordinary file (a link is
//   never followed, a pipe never waited on) whose text is exactly what the
//   copy writes for those two targets.
// - Without a note it removes only staged files of NewTag's form that are
//   ordinary files no program holds locked. Anything else beside the
//   register, whatever its name, it leaves as it is.
// - The commands that only read run it under the register's lock; where
//   they cannot, they read the files that it would leave (FindStoppedPair).

// The longest comment a slot is believed to point at past the comments
// file's end: the window shows 16 KB of one and import keeps 16 KB, so that
// no comment the program stores comes near a megabyte (some 500 pages). A
// longer range would pad the comments file by as much for one damaged slot.
inline constexpr qint64 MaxBelievedComment = 1 << 20;
