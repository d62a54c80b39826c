#pragma once
// What the level screen asks of the daily sign-in. The sign-in is not built yet: this seam
// answers for it, and the sign-in panel replaces DailySignIn.cpp.
namespace emblemix::dailysignin {

// Whether a new game day has begun (the sign-in panel then opens instead of the next level).
// Never, for now.
bool isDayPass();

}  // namespace emblemix::dailysignin
