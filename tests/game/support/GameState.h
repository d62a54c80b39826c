#pragma once
// The game's class-wide state, put back as a new process of the game has it. This is the one
// place that knows every class-wide pointer and static of the game: a class that gets one
// adds its line to GameState.cpp, and every test world calls ResetGameState() before and
// after its test, so no fixture keeps a reset list of its own.
namespace emblemix::testing {

void ResetGameState();

}  // namespace emblemix::testing
