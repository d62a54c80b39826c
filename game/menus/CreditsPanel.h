#pragma once
// The credits panel the settings open: every licence of the built-in content, fonts and
// sounds, as the shipped CREDITS.txt gives them, on a scrolling page.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/RunState.h"

namespace engine {
class Text;
}  // namespace engine

namespace emblemix {

class CreditsPanel : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<CreditsPanel> single{};

    engine::Text* body = nullptr;

    // The resource the credits are read from (CREDITS.txt beside the content).
    static constexpr const char* kCreditsResource = "CREDITS";

    void Awake() override;
    void OnDestroy() override;
    void Close();

    // The credits text; a line saying they are missing (logged) when the file is not there.
    static std::string Text();
    // The file's lines are cut for a terminal: a heading keeps its line, and the indented
    // lines under it join into lines the panel wraps to its own width, each ending where a
    // sentence or an address ends.
    static std::string Reflowed(std::string_view text);
};

}  // namespace emblemix
