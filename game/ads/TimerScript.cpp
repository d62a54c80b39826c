/*
 * Adds up frame time and raises the run-wide hasInterAd once the sum exceeds dt(); the flag then
 * stays up until a reset.
 */
#include "game/ads/TimerScript.h"

#include "engine/core/Singleton.h"
#include "engine/core/Time.h"

using namespace engine;

namespace emblemix {


void TimerScript::Awake() {
    ClaimSingleton(instance, this, SingletonRule::Persistent);
}

void TimerScript::Start() {
    timer = 0;
    hasInterAd = false;
}

void TimerScript::Update() {
    timer += Time::deltaTime();
    if (timer > dt()) hasInterAd = true;
}

void TimerScript::OnDestroy() {
    // Checked before the slot is released, so a dying duplicate leaves the live instance's flag
    // alone.
    if (instance == this) hasInterAd = false;
    ReleaseSingleton(instance, this);
}

void TimerScript::ResetTimer() {
    timer = 0;
    hasInterAd = false;
}

}  // namespace emblemix
