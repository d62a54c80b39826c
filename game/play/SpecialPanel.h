#pragma once
// The level complete panel of a special level: the same panel, entered through UIAnim's
// entrance, and paying its coin box by counting the level screen's coin counter up instead
// of the coin panel's burst. On any other level it is the plain complete panel.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "game/play/SuccessPanel.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace emblemix {

class SpecialPanel : public SuccessPanel {
public:
    // The title image, by the time taken: up to 40 s, up to 100 s, longer.
    engine::Image* resImg = nullptr;
    std::array<std::shared_ptr<engine::Sprite>, 3> sp;
    // The count-up's range: the balance before the box and after it.
    int from = 0;
    int to = 0;

    // The values the count-up shows, one every 0.08 s: a curve from just above `from` that
    // eases into `to` and never passes it.
    static std::vector<int> CountUp(int from, int to);
    // The title image for a solve that took `usedTime` seconds.
    static int TitleImage(float usedTime);

    // It is the level screen's complete panel: scripts reach it as @SuccessPanel too.
    const char* ScriptAlias() const override { return "SuccessPanel"; }

    void OnEnable() override;
    void OnDestroy() override;
    // The box opened: the counter counts up to the new balance.
    void AddCoin() override;
    // Starts the coin box of `coin` coins (the entrance's last step when a box is due).
    void StartCoinBox(int coin);

private:
    engine::Routine SpecialOpen();
    engine::Routine GetCoinBox(int coin);
    engine::Routine AddAnim(int from, int to);
    bool special_ = false;
};

}  // namespace emblemix
