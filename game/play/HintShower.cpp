/*
 * Copies the three boost prices from CostTest into values shared by the whole run, then writes
 * them into whichever tags are wired. Awake does it in that order because ShowPrices only reads
 * the stored values.
 */
#include "game/play/HintShower.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace emblemix {


BoostPrices HintShower::PricesNow() {
    return CostTest::GetPrices();
}

void HintShower::SetPrice() {
    price1 = 15;
    price2 = 25;
    price3 = 50;
    // The group id is only logged here; the prices come from PricesNow either way.
    if (CostTest::HasCostTestID()) Log::Infof("CostTest group ", CostTest::id());
    BoostPrices p = PricesNow();
    price1 = p.price1;
    price2 = p.price2;
    price3 = p.price3;
}

void HintShower::Awake() {
    SetPrice();
    ShowPrices();
}

void HintShower::ShowPrices() {
    if (t1) t1->SetText(std::to_string(price1));
    if (t2) t2->SetText(std::to_string(price2));
    if (t3) t3->SetText(std::to_string(price3));
    if (t4) t4->SetText(std::to_string(price3));
}

void HintShower::ShowLeft(const std::string& text) {
    if (left) left->SetText(text);
}

void HintShower::ShowRight(const std::string& text) {
    if (right) right->SetText(text);
}

}  // namespace emblemix
