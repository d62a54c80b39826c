#pragma once
// The level-complete banner's choice of title by the time a level took: excellent up to 40 s
// (which advances the "Excellent" missions), great up to 100 s, good after that.
namespace emblemix::Bravo {

inline constexpr float kExcellentSeconds = 40;
inline constexpr float kGreatSeconds = 100;

// 0 excellent, 1 great, 2 good.
int TitleFor(float usedTime);
// The banner is shown: picks the title and runs the "Excellent" trigger for a fast solve.
int Shown(float usedTime);

}  // namespace emblemix::Bravo
