#pragma once
// The start screen's update step, between its entrance and the daily sign-in. The game
// ships no update description, so the panel never opens: the step hides it and hands
// over to the daily sign-in.
#include "engine/core/RunState.h"
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace emblemix {

class UpdatePanel : public engine::Behaviour {
public:
    // The one panel of the run; a second copy does not register.
    static constexpr engine::RunSlot<UpdatePanel> single{};
    // The update description; nothing fills it, so it stays empty.
    static constexpr engine::RunValue<std::string> updatejson{};
    // What the step hands over to: the start screen sets its daily sign-in check here
    // (the screen lives a layer up).
    static constexpr engine::RunValue<std::function<void()>> showDaily{};

    // The run's panel, made on first use: a hidden object kept across scene loads.
    static UpdatePanel* Ensure();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Whether the entrance should run the update step: whenever the panel is there, since
    // the step itself decides there is nothing to show.
    static bool isNeedRemind();
    // Nothing to show: logged, then the daily sign-in check.
    void InitUpdate();
};

}  // namespace emblemix
