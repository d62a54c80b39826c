#pragma once
// An address the desktop could not open (no program opens web or mail addresses there):
// the panel says so and shows the address, with a button that copies it to the clipboard.
// OK, a tap beside it or the back key closes it.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace emblemix {

class AddressPanel : public engine::Behaviour {
public:
    // Opens `url` in the desktop's handler; when that cannot be done, shows `shown` (the
    // address as the player reads it; `url` when empty) in the panel. True when opened.
    static bool OpenOrShow(const std::string& url, const std::string& shown = {});
    // Shows the panel over the current scene (made once per scene) with `address`.
    static AddressPanel* Show(const std::string& address);

    std::string address;
    engine::Text* addressText = nullptr;
    engine::Text* copyLabel = nullptr;

    void OnDestroy() override;
    // The Copy button: the address goes to the clipboard, and the button says so.
    void Copy();
    void Close();
    bool isOpen() const;
};

}  // namespace emblemix
