#include "engine/core/RunState.h"
#include "game/ui/LevelHooks.h"

namespace emblemix {

namespace {

// The answers of a screen without a level; the run's own, as everything else of the run.
constexpr engine::RunValue<LevelHooks> noLevelScreen{};
constexpr engine::RunValue<LevelHooks*> installed{nullptr};

}  // namespace

LevelHooks& LevelHooks::Current() {
    return installed ? *installed : noLevelScreen.value();
}

void LevelHooks::Install(LevelHooks* hooks) {
    installed = hooks;
}

}  // namespace emblemix
