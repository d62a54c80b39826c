/*
 * Checks how the network country picks the activity, box and price plans, and how the box plan
 * reaches the rewards. InitPolicy reads the country when called and keeps its result in static
 * members, so the country must be set before it.
 */
#include "engine/core/Log.h"
#include "game/experiments/ExperimentCatalogue.h"
#include "game/experiments/PolicyManager.h"
#include "tests/game/experiments/ExperimentFixture.h"

using namespace emblemix;
using emblemix::testing::ExperimentFixture;

namespace {

using RegionPolicy = ExperimentFixture;

struct PolicyCase {
    const char* country;
    int act, box, price;
};

TEST_F(RegionPolicy, CountryTable) {
    const PolicyCase cases[] = {
        {"in", 1, 0, 0}, {"ph", 1, 1, 0}, {"PH", 1, 1, 0}, {"us", 1, 0, 0}, {"za", 1, 0, 0},
        {"ng", 1, 0, 0}, {"gb", 1, 0, 0}, {"pk", 1, 0, 0}, {"jm", 1, 0, 0}, {"gh", 1, 0, 0},
        {"ca", 1, 0, 0}, {"cn", 0, 0, 0}, {"io", 0, 0, 0}, {"de", 0, 0, 0}, {"", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        // No row expects 7, so a plan that InitPolicy left untouched would fail, even where 0 is
        // expected.
        PolicyManager::SetPolicy(7, 7, 7);
        engine::Platform::SetNetworkCountry(c.country);
        PolicyManager::InitPolicy();
        EXPECT_EQ(PolicyManager::activityPlanID, c.act);
        EXPECT_EQ(PolicyManager::boxrewardPlanID, c.box);
        EXPECT_EQ(PolicyManager::itempricePlanID, c.price);
    }
    // Holds for the last row, whose empty country is stored as "unknown".
    EXPECT_EQ(PolicyManager::countryIso, "unknown");
}

TEST_F(RegionPolicy, APhilippineNetworkMakesTheSmallFrequentBox) {
    engine::LogCapture log;
    engine::Platform::SetNetworkCountry("ph");
    PolicyManager::InitPolicy();
    EXPECT_EQ(PolicyManager::countryIso, "ph");
    EXPECT_TRUE(log.Contains("Act: 1, box: 1, price: 0"));
    EXPECT_EQ(CostTest::GetBoxRewardCount(), 8);
    EXPECT_EQ(CostTest::GetBoxRewardPer(), 5);
    EXPECT_EQ(CostTest::GetPrices(), (BoostPrices{15, 35, 50}));  // the price plan stays 0
}

// Whole codes must match: "p" is only the start of "ph", and an empty code matches nothing here.
TEST_F(RegionPolicy, CountriesCompareIgnoringCase) {
    EXPECT_TRUE(PolicyManager::isCountry("PH", CountryIsoStr::Philippines));
    EXPECT_TRUE(PolicyManager::isCountry("Gb", "gB"));
    EXPECT_FALSE(PolicyManager::isCountry("p", "ph"));
    EXPECT_FALSE(PolicyManager::isCountry("", "io"));
}

}  // namespace
