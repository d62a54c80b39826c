#pragma once
// The level screen's answers to what the panels ask of it (ui/LevelHooks).
namespace emblemix {

// Installs them for the rest of the run; they read the level controller and the answer
// slots of the moment, so installing once is enough. Called again, it does nothing new.
void InstallLevelScreenHooks();

}  // namespace emblemix
