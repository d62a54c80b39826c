#pragma once
// The special levels' intro: when a special level starts, a banner grows and shrinks over
// the board and, the first time only, a tip explains the answer cursor (dismissed by a drag
// or any key). No level is special in this design (GameCommon::isSpcialLevel); test runs
// mark one with --special-level.
#include "engine/core/RunState.h"
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace emblemix {

class Special : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<Special> single{};
    // Profile key: 1 once the cursor tip has been dismissed.
    static constexpr const char* kTipsKey = "SpecialLevelTips";

    engine::GameObject* panel = nullptr;     // the banner
    engine::GameObject* Tips = nullptr;      // the cursor tip
    engine::Text* tipsText = nullptr;        // its text
    engine::GameObject* Mask = nullptr;      // the dark cover behind the banner
    engine::GameObject* showmask = nullptr;  // the strip over the answer row while the tip shows
    engine::Text* specialText = nullptr;     // the banner's description
    engine::Transform* answerRow = nullptr;  // where the strip goes
    std::string special;                     // the description in the current language

    // The description of special levels by language; its two lines are split by '|'.
    static const std::map<std::string, std::string>& special_lang();
    // The cursor tip by language.
    static const std::map<std::string, std::vector<std::string>>& textDic();
    // The description for `lang`, else the English one.
    static std::string DescriptionFor(const std::string& lang);
    // The cursor tip for `lang`, else the English one.
    static std::string TipFor(const std::string& lang);

    void Awake() override;
    void OnDestroy() override;

    // Shows the intro object, plays "speciallevel" and runs the intro.
    void Anim();
    void onLanguageChanged(const std::string& lang);
    void StartTips();
    void ShowTips();
    // The tip is on screen, waiting for a drag or a key.
    bool TipShowing() const { return tipShowing_; }

private:
    engine::Routine Intro();
    engine::Routine WaitForDismiss();
    bool tipShowing_ = false;
};

namespace speciallevels {

// The intro of the scene's Special object (logged when the scene has none).
void PlayIntro();

}  // namespace speciallevels

}  // namespace emblemix
