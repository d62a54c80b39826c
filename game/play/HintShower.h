#pragma once
// The boosts' prices. They are fixed once per level scene, when the price display wakes,
// from the player's CostTest group or, without one, from the region's price plan.
#include "engine/core/RunState.h"
#include <string>

#include "engine/core/Component.h"
#include "game/experiments/ExperimentCatalogue.h"

namespace engine {
class Text;
}

namespace emblemix {

class HintShower : public engine::Behaviour {
public:
    // Reveal a letter, remove decoys, tip and skip.
    static constexpr engine::RunValue<int> price1{15};
    static constexpr engine::RunValue<int> price2{35};
    static constexpr engine::RunValue<int> price3{50};

    // Price tags: reveal, remove decoys, skip. t3 is the tip's tag (also price3).
    engine::Text* t1 = nullptr;
    engine::Text* t2 = nullptr;
    engine::Text* t3 = nullptr;
    engine::Text* t4 = nullptr;
    // Free texts a screen may use.
    engine::Text* left = nullptr;
    engine::Text* right = nullptr;

    void Awake() override;
    // Writes the prices into the tags.
    void ShowPrices();

    // Fixes the prices for this scene.
    static void SetPrice();
    // The prices as SetPrice fixes them for the stored group or region plan.
    static BoostPrices PricesNow();

    void ShowLeft(const std::string& text);
    void ShowRight(const std::string& text);
};

}  // namespace emblemix
