// Boosts on a live "Game" scene: prices, paying (owned items, coins, the cannot-pay step),
// the free tutorial levels, the once-per-level decoy removal, the tip and the skip.
#include <vector>

#include "engine/app/Settings.h"
#include "engine/core/Event.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/profile/GameCommon.h"
#include "game/boot/RiddlesReader.h"
#include "game/experiments/PolicyManager.h"
#include "game/play/Boosts.h"
#include "game/play/ButtonAnim.h"
#include "game/play/CheckPanel.h"
#include "game/ui/HintObject.h"
#include "game/play/HintShower.h"
#include "game/panels/PanelManager.h"
#include "tests/game/play/GameControlTestKit.h"

namespace gamecontroltest {
namespace {

// Runs against the live scene through its static singles, so most helpers need OpenGame first.
// Coins and owned items are read from the store, not from the labels on screen.
class Boosts : public GameWorld {
public:
    // The x places of the boost buttons the row shows, left to right.
    static std::vector<float> RowPlaces() {
        std::vector<float> xs;
        engine::Transform* row = engine::GameObject::Find("BtnsTrans")->transform();
        for (int i = 0; i < row->childCount(); i++) {
            engine::Transform* t = row->GetChild(i);
            // Hidden buttons are skipped, so the list gets shorter when the tip button goes. The
            // order is that of the children; nothing is sorted by x.
            if (t->gameObject()->activeSelf() && t->GetComponent<helpbtn>())
                xs.push_back(static_cast<engine::RectTransform*>(t)->anchoredPosition().x);
        }
        return xs;
    }

    static int Coins() { return MPrefs::GetInt("Total Coin"); }
    static int Owned(const char* key) { return MPrefs::GetInt(key); }
    // Counts the slots filled by a reveal, not those typed by the player; empty entries in the
    // list are passed over.
    int Hinted() const {
        int n = 0;
        for (Valuebtn* v : slots()->valueList)
            if (v && v->isHint) n++;
        return n;
    }
    static bool CheckShown() {
        return CheckPanel::single && CheckPanel::single->gameObject()->activeInHierarchy();
    }
    // Null counts as hidden, so an object that cannot be found reads the same as an inactive one.
    static bool Shown(engine::GameObject* go) { return go && go->activeInHierarchy(); }
    static bool PanelShown(Panel* p) { return p && p->gameObject()->activeInHierarchy(); }
    static bool ShopShown() { return PanelShown(PanelManager::single->shopPanel()); }
    static bool GiftShown() { return PanelShown(PanelManager::single->BonusPanel()); }
    // The ASSERT leaves only this helper; the calling test goes on after a failure.
    void CloseShop() {
        PanelManager::single->CloseShopPanel(0.3f);
        Run(0.6f);
        ASSERT_FALSE(ShopShown());
    }
    // Decoys still on the keyboard.
    int KeyboardTiles() const {
        // Counts each entry whose state is 0, the answer's own letters as well: on the SUN level 3
        // are left once the decoys are gone.
        int n = 0;
        for (int s : KeyParent::single->key_active)
            if (s == 0) n++;
        return n;
    }
};

// ---------------------------------------------------------------- prices

struct PriceRow {
    int group;  // -1: no CostTest key
    int plan;
    BoostPrices want;
};

// Groups 0 to 3 win over any plan, and plans 0 to 2 count only without a group. An unknown group
// does not fall back on the plan: group 7 with plan 0 gives 15, 25, 50, not plan 0's 15, 35, 50.
TEST_F(Boosts, PricesFollowTheCostGroupElseTheRegionPlan) {
    const PriceRow rows[] = {
        {0, 2, {15, 25, 50}},  {1, 2, {20, 35, 70}},   {2, 0, {30, 50, 100}},   {3, 1, {35, 60, 120}},
        {-1, 0, {15, 35, 50}}, {-1, 1, {30, 70, 100}}, {-1, 2, {50, 100, 150}}, {7, 0, {15, 25, 50}},
        {-1, 5, {15, 25, 50}}, {-1, -1, {15, 25, 50}},
    };
    for (const PriceRow& r : rows) {
        SCOPED_TRACE("group " + std::to_string(r.group) + " plan " + std::to_string(r.plan));
        // The key has to be deleted, not just left unset, or the row after group 3 would still see
        // that group.
        if (r.group >= 0)
            MPrefs::SetInt("CostTestID", r.group);
        else
            MPrefs::DeleteKey("CostTestID");
        PolicyManager::itempricePlanID = r.plan;
        // The prices are static and stay as they were until this call works them out from the
        // group and plan just set.
        HintShower::SetPrice();
        // The extra parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        EXPECT_EQ((BoostPrices{HintShower::price1, HintShower::price2, HintShower::price3}), r.want);
    }
}

// Calls neither OpenGame nor SetPrice itself; the expected numbers equal those of plan 0 without a
// group.
TEST_F(Boosts, BeforeAnySceneThePricesAreTheOldDefaults) {
    EXPECT_EQ((BoostPrices{HintShower::price1, HintShower::price2, HintShower::price3}),
              (BoostPrices{15, 35, 50}));
}

TEST_F(Boosts, TheSceneFixesItsPricesAndShowsThemOnTheTags) {
    Profile(3, 3, 0, 200);
    MPrefs::SetInt("CostTestID", 2);
    OpenGame();
    // Gives "?" when the button, its coin object or the text is absent, so the check fails with a
    // readable value instead of a crash.
    auto tag = [](helpbtn* b) {
        auto* t = b && b->coin ? b->coin->GetComponentInChildren<engine::Text>(true) : nullptr;
        return t ? t->text() : std::string("?");
    };
    EXPECT_EQ(tag(searchbtn::single), "30");
    EXPECT_EQ(tag(deletebtn::single), "50");
    EXPECT_EQ(tag(engine::GameObject::Find("passbtn")->GetComponent<passbtn>()), "100");
    // A group stored later counts from the next scene on.
    MPrefs::SetInt("CostTestID", 3);
    // Costs the 30 fixed when the scene opened: 200 - 30 = 170. Had group 3's price of 35 been
    // picked up, 165 would be left.
    searchbtn::single->Click();
    EXPECT_EQ(Coins(), 170);
}

// ---------------------------------------------------------------- paying

TEST_F(Boosts, RevealsUseOwnedItemsFirstThenCoinsThenStop) {
    // One owned item and exactly one reveal's price in coins, so the three taps below meet the
    // three cases in turn: item, coins, nothing.
    Profile(3, 3, 0, 15);
    MPrefs::SetInt("SearchNumbers", 1);
    OpenGame();
    // corn shows while items are owned and coin while a tap would cost coins; the two swap when
    // the last item is used.
    EXPECT_TRUE(Shown(searchbtn::single->corn));
    EXPECT_FALSE(Shown(searchbtn::single->coin));

    // Takes the item and leaves the 15 coins alone, although they would have been enough.
    searchbtn::single->Click();
    Frames(2);
    EXPECT_EQ(Owned("SearchNumbers"), 0);
    EXPECT_EQ(Coins(), 15);
    EXPECT_EQ(Hinted(), 1);
    EXPECT_FALSE(Shown(searchbtn::single->corn));
    EXPECT_TRUE(Shown(searchbtn::single->coin));

    // With no item left the price is due: 15 - 15 = 0.
    searchbtn::single->Click();
    Frames(2);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Hinted(), 2);

    // Nothing left to pay with: no reveal, the balance stays at 0, "Not enough coins", then
    // the shop opens.
    searchbtn::single->Click();
    Frames(2);
    EXPECT_TRUE(gc()->widgets.noCoinsToast->gameObject()->activeSelf());
    EXPECT_EQ(gc()->widgets.noCoinsToast->hintText->text(), "Not enough coins");
    EXPECT_FALSE(ShopShown()) << "not before the word could be read";
    // The shop opens only after kNoCoinsToShop seconds; the extra half second lets its opening get
    // under way before the check.
    Run(GameControl::kNoCoinsToShop + 0.5f);  // the word first, then the shop
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Hinted(), 2);
    EXPECT_EQ(Owned("SearchNumbers"), 0);
    EXPECT_TRUE(ShopShown());
    EXPECT_FALSE(GiftShown());
}

// The cannot-pay step: the gift for its groups while it is unclaimed, else the shop.
struct GiftRow {
    int group;  // "OneTimeBonusTest": 0 Default, 1 ExtraGiftWhenNoCoins, 2 InvalidAfterFullAds
    bool claimed;
    bool gift;
};

// The gift needs group 1 or 2 and no earlier claim. Group 0, a stored claim or no group at all
// leads to the shop.
TEST_F(Boosts, APlayerShortOfCoinsIsOfferedTheGiftOrTheShop) {
    const GiftRow rows[] = {
        {0, false, false}, {1, false, true}, {2, false, true}, {1, true, false}, {-1, false, false}};
    for (const GiftRow& r : rows) {
        SCOPED_TRACE("group " + std::to_string(r.group) + (r.claimed ? " claimed" : ""));
        Profile(3, 3, 0, 0);
        // Without the key the row tests a player in no group, which must act like group 0; a value
        // left by an earlier row would hide that.
        if (r.group >= 0)
            MPrefs::SetInt("OneTimeBonusTest", r.group);
        else
            MPrefs::DeleteKey("OneTimeBonusTest");
        MPrefs::SetInt("HasClaimOneTimeBonus", r.claimed ? 1 : 0);
        OpenGame();
        searchbtn::single->Click();
        Run(GameControl::kNoCoinsToShop + 0.5f);  // the word first, then the shop
        // Exactly one of the two panels may open, and neither way gives a letter or changes the
        // balance.
        EXPECT_EQ(GiftShown(), r.gift);
        EXPECT_EQ(ShopShown(), !r.gift);
        EXPECT_EQ(Hinted(), 0);
        EXPECT_EQ(Coins(), 0);
    }
}

TEST_F(Boosts, TheLastRevealSolvesTheLevel) {
    Profile(3, 3, 0, 100);
    OpenGame();
    // Three reveals at 15 fill all of SUN with nothing typed: 100 - 45 = 55.
    for (int i = 0; i < 3; i++) {
        searchbtn::single->Click();
        Frames(2);
    }
    EXPECT_EQ(Answer(), "SUN");
    EXPECT_EQ(Coins(), 55);
    // Leaves time for the win to play out; the complete panel is not expected straight after the
    // last letter.
    Run(3.5f);
    EXPECT_TRUE(CompletePanelShown());
    // A reveal on a won level is free of effect.
    searchbtn::single->Click();
    EXPECT_EQ(Coins(), 55);
}

// Each boost with one coin too few and with exactly its price.
struct PayPath {
    // price is what the boost costs with the default prices; applied reads the one piece of state
    // that the boost changes when it goes through.
    const char* name;
    int price;
    std::function<void()> tap;
    std::function<bool(Boosts&)> applied;
};

TEST_F(Boosts, NoPathDrivesTheBalanceBelowZero) {
    const std::vector<PayPath> paths = {
        {"reveal", 15, [] { searchbtn::single->Click(); }, [](Boosts& t) { return t.Hinted() == 1; }},
        {"remove decoys", 35, [] { deletebtn::single->Click(); },
         [](Boosts&) { return GameControl::single->state.hadCleared; }},
        {"tip", 50, [] { GameControl::single->ShowTips(); },
         [](Boosts&) { return GameControl::single->state.showhint; }},
        {"skip", 50, [] { GameControl::single->SkipThisLevel(); },
         [](Boosts&) { return GameControl::single->state.hasPassClick; }},
    };
    for (const PayPath& p : paths) {
        // For the reveal this means 14 coins, which must stay 14 with no letter shown and the shop
        // opened, then 15, which must drop to 0 with one letter shown.
        for (int extra : {-1, 0}) {
            SCOPED_TRACE(std::string(p.name) + (extra < 0 ? " short by one" : " exact"));
            Profile(3, 3, 0, p.price + extra);
            OpenGame();
            p.tap();
            Frames(2);
            EXPECT_EQ(Coins(), extra < 0 ? p.price - 1 : 0);
            EXPECT_EQ(p.applied(*this), extra == 0);
            EXPECT_GE(Coins(), 0);
            Run(GameControl::kNoCoinsToShop + 0.5f);  // the word first, then the shop
            EXPECT_EQ(ShopShown(), extra < 0);
        }
    }
}

// 60 coins are enough for the question to be asked, but 10 are left when it is answered. The
// balance must therefore be checked again on confirming, not only on asking.
TEST_F(Boosts, AConfirmedSkipWhoseCoinsWentMeanwhileChargesNothing) {
    Profile(3, 3, 0, 60);
    OpenGame();
    gc()->onClickPass();
    Run(0.5f);
    ASSERT_TRUE(CheckShown());
    GameCommon::SetCoin(10);
    CheckPanel::single->CheckTrue();
    Run(1.0f);
    EXPECT_EQ(Coins(), 10);
    // Not one letter filled in: the payment is settled before the skip touches the slots.
    EXPECT_EQ(slots()->count(), 0);
    EXPECT_FALSE(gc()->state.hasPassClick);
}

// ---------------------------------------------------------------- tutorial

TEST_F(Boosts, DuringTheTutorialTheFirstTwoLevelsAreFreeWithoutPriceTags) {
    for (int level : {1, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Zero coins and no owned items, so each boost that works below can only have been free.
        Profile(level, level, 0, 0);
        MPrefs::SetInt("Tutorial Step", 1);
        OpenGame();
        // The list type is spelled out because the two pointers have different types, from which a
        // bare braced list could not be deduced.
        for (helpbtn* b : std::initializer_list<helpbtn*>{searchbtn::single, deletebtn::single})
            EXPECT_FALSE(Shown(b->coin));
        auto* pass = engine::GameObject::Find("BtnsTrans/passbtn/coin");
        EXPECT_FALSE(Shown(pass));

        searchbtn::single->Click();
        Frames(2);
        EXPECT_EQ(Hinted(), 1);
        deletebtn::single->Click();
        Frames(2);
        EXPECT_TRUE(gc()->state.hadCleared);
        gc()->ShowTips();
        EXPECT_TRUE(gc()->state.showhint);

        gc()->onClickPass();
        Run(0.5f);
        ASSERT_TRUE(CheckShown());
        // The question still names the later price of 50, though this skip takes nothing.
        EXPECT_EQ(CheckPanel::single->txt->text(),
                  "Skipping is free this time! Later a skip costs 50 coins. Skip this level?");
        CheckPanel::single->CheckTrue();
        Run(0.6f);
        // Every slot is filled by the skip, and the balance stays at 0 instead of going negative.
        EXPECT_EQ(slots()->count(), slots()->Length);
        EXPECT_EQ(Coins(), 0);
        EXPECT_EQ(Owned("SearchNumbers"), 0);
        // The skip moves on to another level by itself; this lets that finish before the loop
        // opens the scene again.
        Run(2.0f);
    }
}

// Level 3 with 20 coins: the reveal costs 15 and leaves 5. The tip's price of 50 is far above
// that, so its showing proves it was free.
TEST_F(Boosts, PastLevelTwoBoostsCostCoinsWhileTheTutorialStillRuns) {
    Profile(3, 3, 0, 20);
    MPrefs::SetInt("Tutorial Step", 3);
    OpenGame();
    // The tutorial's own check ends it for a player past level 2; the step is put back to
    // see the prices alone, as they are before that check.
    MPrefs::SetInt("Tutorial Step", 3);
    EXPECT_TRUE(Shown(searchbtn::single->coin));
    searchbtn::single->Click();
    EXPECT_EQ(Coins(), 5);
    // The tip stays free until the tutorial ends.
    gc()->ShowTips();
    EXPECT_TRUE(gc()->state.showhint);
    EXPECT_EQ(Coins(), 5);
}

// ---------------------------------------------------------------- remove decoys

TEST_F(Boosts, DecoysGoOncePerLevelAndTheButtonStaysGreyAfterComingBack) {
    Profile(3, 3, 0, 100);
    OpenGame();
    // Taken before the tap to make sure there were decoys to remove; a keyboard of 3 tiles from
    // the start would pass the next check without any removal.
    const int before = KeyboardTiles();
    deletebtn::single->Click();
    Frames(2);
    // 100 - 35 = 65. The balance must stay there through the two further taps, one in this scene
    // and one after the reload.
    EXPECT_EQ(Coins(), 65);
    EXPECT_EQ(KeyboardTiles(), 3);
    EXPECT_LT(KeyboardTiles(), before);
    EXPECT_FLOAT_EQ(deletebtn::single->button->color().r, deletebtn::kGrey);
    deletebtn::single->Click();
    EXPECT_EQ(Coins(), 65);

    // The scene again, as after a trip to the menu: the save brings the state back.
    OpenGame();
    // A few frames for the restored state to reach the button; the grey must come from the save,
    // as nothing has been tapped yet.
    Frames(3);
    EXPECT_TRUE(gc()->state.hadCleared);
    EXPECT_FLOAT_EQ(deletebtn::single->button->color().r, deletebtn::kGrey);
    deletebtn::single->Click();
    EXPECT_EQ(Coins(), 65);

    // The next level starts with the button white again.
    Type("SUN");
    Run(4.0f);
    gc()->NextLevel();
    Run(2.0f);
    // hadCleared belongs to one level: moving to level 4 resets it, and the colour goes from grey
    // back to full white.
    EXPECT_EQ(gc()->state.level, 4);
    EXPECT_FALSE(gc()->state.hadCleared);
    EXPECT_FLOAT_EQ(deletebtn::single->button->color().r, 1.0f);
}

// Whatever the boosts leave in the save (hinted slots, removed tiles, a wrong letter whose
// tile the bin took) is a state the level can be finished from, so it comes back.
TEST_F(Boosts, ASaveAfterRevealsAndTheBinComesBackAndSolves) {
    // The coins cover it all with room to spare: two reveals at 15 and the bin at 35 take 65 of
    // the 200.
    Profile(4, 4, 0, 200);  // HOT DOG
    OpenGame();
    searchbtn::single->Click();
    Frames(2);
    Type("X");  // not on this keyboard: nothing happens
    Type("T");
    deletebtn::single->Click();
    // Half a second for the tiles taken by the bin to settle, so the second reveal works on a
    // keyboard at rest.
    Frames(30);
    searchbtn::single->Click();
    Frames(2);
    std::string before = Answer();
    ASSERT_EQ(Hinted(), 2);

    // Created before the scene opens, because a rejected save is reported while loading.
    engine::LogCapture log;
    OpenGame();  // the scene again, as after a trip to the menu
    Frames(3);
    EXPECT_FALSE(log.Contains("the level starts fresh")) << log.Text();
    EXPECT_EQ(Answer(), before);
    EXPECT_EQ(Hinted(), 2);
    EXPECT_TRUE(gc()->state.hadCleared);
    while (gc()->TakeBackLast()) Frames(1);
    // The loop above takes letters back until none is left to take; these frames let the last ones
    // return to the keyboard before they are typed again.
    Frames(30);
    // The letters still missing, in slot order: the cursor waits at the first empty slot.
    for (int i = 0; i < slots()->Length; i++)
        if (GameWorld::Shown(i).empty()) Type(std::string(1, gc()->state.answer[static_cast<size_t>(i)]));
    // The level number moves from 4 to 5 only on a solved answer, so this shows that the restored
    // keyboard still held every letter needed.
    EXPECT_EQ(GameData::level(), 5);
}

TEST_F(Boosts, RemovingDecoysSendsWrongLettersBack) {
    Profile(3, 3, 0, 100);
    OpenGame();
    // Neither letter is in SUN, so the bin must empty both slots as well as clear the keyboard.
    Type("OW");
    deletebtn::single->Click();
    Frames(30);
    EXPECT_EQ(slots()->count(), 0);
}

// ---------------------------------------------------------------- tip

TEST_F(Boosts, TheTipCostsOnceAndNotAtAllWhenTheCoinsAreShort) {
    // One coin short of the tip's price of 50, so the first call must show nothing and take
    // nothing.
    Profile(3, 3, 0, 49);
    OpenGame();
    // Set by hand, so the text expected below does not depend on the level documents.
    gc()->state.qtips = "It shines by day";
    gc()->ShowTips();
    EXPECT_FALSE(gc()->state.showhint);
    EXPECT_FALSE(gc()->widgets.Qttext->gameObject()->activeSelf());
    EXPECT_EQ(Coins(), 49);

    GameCommon::SetCoin(120);
    ASSERT_TRUE(ShopShown());
    CloseShop();
    gc()->ShowTips();
    EXPECT_TRUE(gc()->state.showhint);
    EXPECT_TRUE(gc()->widgets.Qttext->gameObject()->activeSelf());
    EXPECT_EQ(gc()->widgets.Qttext->text(), "It shines by day");
    // 120 - 50 = 70, and the second call finds the tip already showing and takes nothing more.
    EXPECT_EQ(Coins(), 70);
    gc()->ShowTips();
    EXPECT_EQ(Coins(), 70);
}

// ---------------------------------------------------------------- skip

TEST_F(Boosts, ASkipAsksWithThePriceThenFillsInAndMovesOnWithoutTheBonus) {
    Profile(3, 3, 0, 100);
    OpenGame();
    gc()->onClickPass();
    Run(0.5f);
    ASSERT_TRUE(CheckShown());
    EXPECT_EQ(CheckPanel::single->txt->text(), "Skip this level for 50 coins?");
    CheckPanel::single->CheckTrue();
    // By now the answer is filled in, the coins are paid and level 4 is stored, while the switch
    // on screen is only checked 0.6 s later.
    Run(0.6f);
    EXPECT_EQ(Answer(), "SUN");
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(MPrefs::GetInt("EnglishLevel"), 4);
    EXPECT_EQ(MPrefs::GetInt("Bonus Count"), 0);
    Run(0.6f);
    EXPECT_EQ(gc()->state.level, 4);
    EXPECT_FALSE(CompletePanelShown());
    // Waits on so that a complete panel arriving late would be caught, and checks that the new
    // level starts with empty slots and no bonus counted.
    Run(2.0f);
    EXPECT_FALSE(CompletePanelShown());
    EXPECT_EQ(slots()->count(), 0);
    EXPECT_EQ(MPrefs::GetInt("Bonus Count"), 0);
}

TEST_F(Boosts, TheSkipQuestionSaysWhenTheLevelIsSolvedAlready) {
    struct Case {
        // highest is the level the player has reached, playing the one opened. With 5 and 3 the
        // level lies below the highest, which changes the question but not the price.
        int highest, playing;
        const char* asked;
    } cases[] = {
        {5, 5, "Skip this level for 50 coins?"},
        {5, 3, "You have solved this level already. Skip it again for 50 coins?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playing);
        // Gives each row a new world. The calls stay paired with the framework's own: the first
        // TearDown ends the world made before the test, and the last SetUp is ended after it.
        TearDown();
        SetUp();
        Profile(c.highest, c.playing, 0, 100);
        OpenGame();
        gc()->onClickPass();
        Run(0.5f);
        ASSERT_TRUE(CheckShown());
        EXPECT_EQ(CheckPanel::single->txt->text(), c.asked);
    }
}

TEST_F(Boosts, ASkipWithoutTheCoinsNeverAsks) {
    Profile(3, 3, 0, 49);
    OpenGame();
    gc()->onClickPass();
    // Long enough for a late question to show up as well, so its absence means it was never asked.
    Run(GameControl::kNoCoinsToShop + 0.5f);  // the word first, then the shop
    EXPECT_FALSE(CheckShown());
    EXPECT_TRUE(ShopShown());
    EXPECT_EQ(Coins(), 49);
    EXPECT_EQ(slots()->count(), 0);
}

TEST_F(Boosts, CancellingTheConfirmationSkipsNothing) {
    Profile(3, 3, 0, 100);
    OpenGame();
    gc()->onClickPass();
    Run(0.5f);
    // Close stands for cancel here, as CheckTrue does for confirm; it must leave both the coins
    // and the skip flag alone.
    CheckPanel::single->Close();
    Run(0.5f);
    EXPECT_FALSE(CheckShown());
    EXPECT_EQ(Coins(), 100);
    EXPECT_FALSE(gc()->state.hasPassClick);
}

TEST_F(Boosts, BoostsDoNothingWhilePaused) {
    // Enough coins for any single boost, plus an owned item below, so only the pause can be what
    // stops the taps.
    Profile(3, 3, 0, 100);
    MPrefs::SetInt("SearchNumbers", 1);
    OpenGame();
    gc()->SetPause(true);
    searchbtn::single->Click();
    deletebtn::single->Click();
    gc()->ShowTips();
    gc()->onClickPass();
    // The question panel takes time to appear, so a check made at once could miss it.
    Run(0.5f);
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(Owned("SearchNumbers"), 1);
    EXPECT_EQ(slots()->count(), 0);
    EXPECT_FALSE(gc()->state.hadCleared);
    EXPECT_FALSE(CheckShown());
}

// ---------------------------------------------------------------- widgets

TEST_F(Boosts, OwnedItemsAddedShowTheBadge) {
    Profile(3, 3, 0, 0);
    OpenGame();
    EXPECT_FALSE(Shown(deletebtn::single->corn));
    // The stored count and the badge change at once, while the number on the badge is checked only
    // after a second, when its scale must be back at exactly 1.
    deletebtn::single->AddItem(2, 0.4f);
    EXPECT_EQ(Owned("DeleteNumbers"), 2);
    EXPECT_TRUE(Shown(deletebtn::single->corn));
    EXPECT_FALSE(Shown(deletebtn::single->coin));
    Run(1.0f);
    EXPECT_EQ(deletebtn::single->nums->text(), "2");
    EXPECT_FLOAT_EQ(deletebtn::single->nums->transform()->localScale().x, 1.0f);
}

TEST_F(Boosts, AButtonShrinksWhilePressedAndSpringsBack) {
    Profile(3, 3, 0, 0);
    OpenGame();
    engine::Transform* t = searchbtn::single->transform();
    engine::PointerEventData data;
    // The handlers are called directly, with no touch fed in. Leaving the button, not just lifting
    // the finger, must also bring it back to full size.
    searchbtn::single->OnPointerDown(data);
    Run(0.2f);
    EXPECT_NEAR(t->localScale().x, 0.95f, 1e-4);
    searchbtn::single->OnPointerExit(data);
    Run(0.2f);
    EXPECT_NEAR(t->localScale().x, 1.0f, 1e-4);
}

TEST_F(Boosts, AMessageFadesAwayAndShowingAgainStartsTheFadeOver) {
    auto* go = engine::GameObject::CreateUI("HintObject");
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto* hint = go->AddComponent<HintObject>();
    hint->groupCanvas = group;
    // Hidden first, so that Show itself has to make the object active.
    go->SetActive(false);
    hint->Show(0.5f);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    Run(0.8f);
    EXPECT_LT(group->alpha(), 1.0f);
    // The message lasts more than 0.7 s but at most 1.2 s from here. Without a restart it would be
    // 1.5 s old at the next activity check and already gone.
    hint->ShowAgain();
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    Run(0.7f);
    EXPECT_TRUE(go->activeSelf());
    Run(0.5f);
    EXPECT_FALSE(go->activeSelf());
}

}  // namespace
}  // namespace gamecontroltest

namespace gamecontroltest {
namespace {

TEST_F(Boosts, TheTipButtonCarriesTheLevelsOwnTip) {
    Profile(3, 3, 0, 100);
    // The level documents load at start-up, one language a frame, long before a level.
    ASSERT_TRUE(engine::Settings::LoadFile(std::string(EMBLEMIX_RESOURCES) + "/settings.json"));
    // The documents must be in before OpenGame, or the level would start without its tip; the ten
    // frames give each language its turn to load.
    GameData::Ensure();
    Frames(10);
    ASSERT_TRUE(RiddlesReader::single && RiddlesReader::single->isLoaded());
    OpenGame();
    const std::string tip = GameData::GetValue(3).tip;
    // Two empty strings would also compare equal, so the tip must have text for the next check to
    // mean anything.
    ASSERT_FALSE(tip.empty());
    EXPECT_EQ(gc()->state.qtips, tip);
    auto* button = engine::GameObject::Find("tipbtn")->GetComponent<tipbtn>();
    EXPECT_TRUE(button->gameObject()->activeInHierarchy());
    EXPECT_EQ(button->button->sprite(), button->normal);
    // All four boosts in a row, centred.
    EXPECT_EQ(RowPlaces(), (std::vector<float>{-300, -100, 100, 300}));
    // Pays 50 of the 100 coins and turns the button grey; the next level must bring back the
    // normal sprite together with its own tip.
    button->Click();
    EXPECT_EQ(gc()->widgets.Qttext->text(), tip);
    EXPECT_EQ(button->button->sprite(), button->gray);
    EXPECT_EQ(Coins(), 50);
    // The next level hides the old tip.
    Type("SUN");
    Run(4.0f);
    gc()->NextLevel();
    Run(2.0f);
    EXPECT_FALSE(gc()->state.showhint);
    EXPECT_FALSE(gc()->widgets.Qttext->gameObject()->activeSelf());
    EXPECT_EQ(gc()->state.qtips, GameData::GetValue(4).tip);
    EXPECT_EQ(button->button->sprite(), button->normal);
}

TEST_F(Boosts, ALevelWithoutATipKeepsTheOtherThreeBoostsCentred) {
    Profile(3, 3, 0, 100);
    ASSERT_TRUE(engine::Settings::LoadFile(std::string(EMBLEMIX_RESOURCES) + "/settings.json"));
    GameData::Ensure();
    Frames(10);
    OpenGame();
    // Looked up while the button is still showing, before the test hides it by hand.
    engine::GameObject* found = engine::GameObject::Find("tipbtn");
    ASSERT_NE(found, nullptr);
    auto* tip = found->GetComponent<tipbtn>();
    // As a level without a tip sets the button up: hidden, and the row closes up.
    tip->gameObject()->SetActive(false);
    // Has to follow SetActive, since the places depend on which buttons show. They lie 200 apart
    // around 0, so three start at -200 and four at -300.
    tip->CentreRow();
    EXPECT_EQ(RowPlaces(), (std::vector<float>{-200, 0, 200}));
    // Showing it again must restore the first layout exactly, with no shift left over from the row
    // of three.
    tip->gameObject()->SetActive(true);
    tip->CentreRow();
    EXPECT_EQ(RowPlaces(), (std::vector<float>{-300, -100, 100, 300}));
}

}  // namespace
}  // namespace gamecontroltest
