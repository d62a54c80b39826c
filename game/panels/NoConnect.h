#pragma once
// The no-connection notice: a feature that needs the network and finds none (a video, for
// one) shows it over the screen, behind the simple mask; OK or a tap on the mask closes it.
#include "engine/core/Component.h"

namespace emblemix {

class NoConnect : public engine::Behaviour {
public:
    // True when the network can be reached; otherwise shows the notice and answers false.
    static bool Check();
    // Shows the notice over the current scene (made once per scene) and answers it.
    static NoConnect* Show();

    // The OK button: the click sound, and the simple mask closes its target (the notice).
    void NoConnectClose();
};

}  // namespace emblemix
