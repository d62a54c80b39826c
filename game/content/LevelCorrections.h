#pragma once
// The level pull's corrections as players meet them. Once the pull has applied a correction
// of a level for the running app version (recorded in "ModifyConfig", its word in
// "WordFile/<language>.xml", its picture in "ModifyAssets"), every screen that reads the
// level through LevelRecords (the level screen, the complete panel, the level select, the
// tip) gets the corrected answer, keyboard and picture. A correction whose files are missing,
// damaged or disagree with each other is passed over: the level stays as built in.
//
// A correction names its level by package and level within it; packages hold 50 levels (as
// in the level select), so package p, level l corrects level (p - 1) * 50 + l of that
// language's levels. Word files that earlier versions edited at element p * 59 + l are read
// there too. The daily puzzles are a list of their own, with no level numbers: corrections
// of main levels do not reach them.
#include <string>

#include "game/boot/LevelRecords.h"

namespace emblemix::LevelCorrections {

// `record` (level `level` of `language`, as built in) with its correction applied, or
// unchanged when there is none that can be used. An answer the correction changes drops the
// built-in question and tip, which described the old answer.
LevelRecord Apply(int level, const std::string& language, LevelRecord record);

// Drops what was read, so the next Apply reads the files again (the pull calls it after
// applying; a changed file is noticed anyway).
void Forget();

// Makes LevelRecords hand out corrected levels for the rest of the run (the level pull does
// this when it is created, at the start screen).
void Install();

}  // namespace emblemix::LevelCorrections
