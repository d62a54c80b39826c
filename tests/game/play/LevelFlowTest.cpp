// The level screen's flow as a player meets it: the coin box survives a quit at any moment,
// nothing is played past the last level, a bought tip comes back, restart asks first, the
// switches show their state, typed keys always answer.
#include <cctype>

#include "engine/app/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/boot/ConfigSave.h"
#include "game/i18n/LanguageManager.h"
#include "game/i18n/LanguageService.h"
#include "game/i18n/LocalizationKeys.h"
#include "game/boot/RiddlesReader.h"
#include "game/profile/GameCommon.h"
#include "game/profile/PlayerStats.h"
#include "game/play/Boosts.h"
#include "game/play/HintShower.h"
#include "game/play/CheckPanel.h"
#include "game/play/PausePanel.h"
#include "game/rewards/BoxAnim.h"
#include "game/rewards/BoxReward.h"
#include "game/rewards/ShoppingPanel.h"
#include "game/rewards/WacthAds.h"
#include "game/panels/PanelManager.h"
#include "tests/game/play/GameControlTestKit.h"

namespace gamecontroltest {
namespace {

// The fixture for the level screen tests. Expectations made after a restart can hold only through
// stored data, because the objects of the earlier run are gone by then.
class LevelFlow : public GameWorld {
protected:
    // The player quits: the scenes and the runtime go, the store is closed; then the game
    // starts again on the same data folder.
    void QuitAndStartAgain() {
        // Pointers to panels or to the controller taken before this call belong to the old scenes.
        // A test has to open the game and fetch them again.
        RestartRun();
    }

    // Reads the stored balance, not a label on the screen.
    static int Coins() { return MPrefs::GetInt("Total Coin"); }
    // An active object under an inactive parent counts as hidden, and so does null. A check that
    // something is not visible therefore also passes when the object is absent.
    static bool Visible(engine::GameObject* go) { return go && go->activeInHierarchy(); }
    static bool Visible(engine::Transform* t) { return t && t->gameObject()->activeInHierarchy(); }
};

// ---------------------------------------------------------------- the coin box

// What the player does after the tenth first-time solve (seconds from the last letter;
// negative = never).
struct BoxPlay {
    // Used in the failure trace and, stripped to letters and digits, as the test's name, so two
    // entries must still differ after the stripping.
    const char* what;
    float tapChestAt;
    float nextAt;
};

class CoinBoxAcrossQuits : public LevelFlow, public ::testing::WithParamInterface<BoxPlay> {};

// Replays one scenario for 37 quit moments, 0 to 9 s in steps of 0.25 s. Each pass starts with
// nine first-time solves and no coins, so solving level 5 is the tenth and earns a box of 15
// coins.
TEST_P(CoinBoxAcrossQuits, IsPaidExactlyOnceWheneverThePlayerQuits) {
    const BoxPlay& play = GetParam();
    constexpr float kEnd = 9.0f, kStep = 0.25f;
    for (float quitAt = 0; quitAt <= kEnd + 1e-3f; quitAt += kStep) {
        SCOPED_TRACE(std::string(play.what) + ", quit after " + std::to_string(quitAt) + " s");
        Profile(5, 5, 9, 0);
        // All passes of the loop use the same store, so a debt left by an earlier quit moment must
        // not be added to this one.
        MPrefs::DeleteKey(boxreward::kOwedKey);
        OpenGame();
        Type("RAT");
        // Plays whole steps up to the quit. With quitAt 4.5 the last step starts at 4.25, so a
        // chest tap planned for 4.5 does not happen; 4.75 is the first quit that includes it. The
        // small margin keeps float rounding from adding a step.
        for (float t = 0; t < quitAt - 1e-3f; t += kStep) {
            // The window is half open, so a moment falls into a single step and the action runs at
            // that step's start. A moment of 5.2 fires at t = 5.0, since 5.0 <= 5.2 < 5.25.
            auto at = [&](float moment) { return moment >= 0 && t <= moment && moment < t + kStep; };
            if (at(play.tapChestAt) && SuccessPanel::single) SuccessPanel::single->boxAnim->OpenBoxAndReturnTime();
            // A hidden Next button is left alone, because a player could not press it either.
            if (at(play.nextAt) && SuccessPanel::single && SuccessPanel::single->nextbtn_->activeInHierarchy())
                SuccessPanel::single->nextbtn_->GetComponent<nextbtn>()->OnClick();
            Run(kStep);
        }
        // Holds for quitAt 0 too, where no time runs after the last letter. The debt must
        // therefore be on record by the time Type returns, not when the panel or the chest
        // appears.
        EXPECT_EQ(Coins() + boxreward::Owed(), 15) << "paid or owed, never both, never lost";

        QuitAndStartAgain();
        OpenGame();
        // Gives the new run time to turn a debt into coins. Afterwards the 15 must be in the
        // balance and the debt must be zero, whichever of the two held it at the quit.
        Run(4);
        EXPECT_EQ(Coins(), 15);
        EXPECT_EQ(boxreward::Owed(), 0);
        // Paying a debt must not count as another solve, and the solved level must not be offered
        // again: the count stays at 10 and play resumes at level 6.
        EXPECT_EQ(MPrefs::GetInt("Bonus Count"), 10);
        EXPECT_EQ(gc()->state.level, 6);

        QuitAndStartAgain();
        OpenGame();
        Run(1);
        EXPECT_EQ(Coins(), 15) << "a third start pays nothing more";
    }
}

// The chest is waiting for its tap by 4.5 s. In the third case Next comes about half a second
// after the tap, while the opening is still under way.
INSTANTIATE_TEST_SUITE_P(LevelFlow, CoinBoxAcrossQuits,
                         ::testing::Values(BoxPlay{"chest tapped, then Next", 4.5f, 8.0f},
                                           BoxPlay{"Next while the chest waits", -1, 5.0f},
                                           BoxPlay{"Next while the chest opens", 4.5f, 5.2f},
                                           BoxPlay{"the chest is never touched", -1, -1}),
                         [](const ::testing::TestParamInfo<BoxPlay>& info) {
                             // The test library accepts only letters, digits and underscores in
                             // these names, so "chest tapped, then Next" becomes
                             // "chesttappedthenNext".
                             std::string name;
                             // The cast matters because isalnum is undefined for negative values,
                             // which a plain char can hold.
                             for (const char* c = info.param.what; *c; c++)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

TEST_F(LevelFlow, NextWhileTheChestWaitsPaysAndGoesOn) {
    Profile(5, 5, 9, 0);
    OpenGame();
    Type("RAT");
    Run(4.5f);
    BoxAnim* box = SuccessPanel::single->boxAnim;
    ASSERT_TRUE(box->isActive);
    EXPECT_TRUE(Visible(box->tapHint)) << "the chest says it wants a tap";
    // No time runs between this click and the coin check, so Next itself has to pay for the
    // unopened chest. The second check, two seconds later, shows that moving on does not pay
    // again.
    SuccessPanel::single->nextbtn_->GetComponent<nextbtn>()->OnClick();
    EXPECT_EQ(Coins(), 15);
    Run(2);
    EXPECT_EQ(gc()->state.level, 6);
    EXPECT_FALSE(CompletePanelShown());
    EXPECT_FALSE(box->isActive);
    EXPECT_FALSE(box->isopened);
    EXPECT_EQ(Coins(), 15);
}

// ---------------------------------------------------------------- the player's record

// A level's first solve counts in the solve times with its seconds of play; a replay of a
// solved level and a skipped level do not.
TEST_F(LevelFlow, OnlyAFirstSolveCountsInTheSolveTimes) {
    Profile(5, 5, 0, 500);
    OpenGame();
    Run(3);
    Type("RAT");
    EXPECT_EQ(playerstats::Solves(), 1);
    // The three seconds run before typing are the whole solve time; the average at the end is
    // compared with the same number.
    EXPECT_EQ(playerstats::BestSolve(), 3);

    QuitAndStartAgain();
    // The player has reached level 8 but plays level 5, which is what makes this solve a replay.
    // The profile is rewritten after the restart, and the solve record from the first run has to
    // survive both.
    Profile(8, 5, 0, 500);  // level 5 again, from the level select
    OpenGame();
    Run(2);
    Type("RAT");
    Run(1);
    EXPECT_EQ(playerstats::Solves(), 1) << "a replay";

    QuitAndStartAgain();
    Profile(6, 6, 0, 500);
    OpenGame();
    Run(2);
    // A skip raises the reached level from 6 to 7 just as a solve would, so progress alone must
    // not feed the solve times.
    gc()->SkipThisLevel();
    Run(4);
    EXPECT_EQ(GameData::level(), 7);
    EXPECT_EQ(playerstats::Solves(), 1) << "a skip";
    // Had the replay of about two seconds been counted, the average would have dropped below 3.
    EXPECT_EQ(playerstats::AverageSolve(), 3);
}

// ---------------------------------------------------------------- past the last level

TEST_F(LevelFlow, PastTheLastLevelNothingIsPlayedAndTheEndSaysHowFarThePlayerGot) {
    Profile(7, 7, 6, 500);
    OpenGame();
    Run(1);
    // The last level here is 6, so a profile at 7 has none to play. The checks below mean nothing
    // if a level was loaded, hence the assert.
    ASSERT_FALSE(gc()->HasLevel());
    EXPECT_TRUE(Visible(gc()->widgets.endScreen));
    EXPECT_EQ(gc()->widgets.endText->text(), "You solved 6 levels.");
    EXPECT_EQ(gc()->widgets.levelTitle->text(), "") << "the title names no level past the last one";
    for (engine::Transform* t : {gc()->widgets.BtnsTrans, gc()->widgets.KeysTrans, gc()->widgets.PicsTrans})
        EXPECT_FALSE(Visible(t));

    // Every boost, straight at the controller (as a stale tap would reach it).
    gc()->OnMagnifyingGlassClick(0);
    gc()->onTrashBinClick(0);
    // A tip text is put in by hand, so that an empty tip cannot be the reason why ShowTips charges
    // nothing.
    gc()->state.qtips = "a tip";
    gc()->ShowTips();
    gc()->onClickPass();
    gc()->SkipThisLevel();
    gc()->Cheat();
    gc()->SaveGame();
    // Leaves time for delayed effects of the calls above, so a late charge or a late level change
    // would still be caught.
    Run(4);
    EXPECT_EQ(Coins(), 500) << "no boost spends coins without a level";
    EXPECT_EQ(GameData::playingLevel(), 7);
    EXPECT_EQ(GameData::level(), 7);
    EXPECT_EQ(MPrefs::GetInt("Bonus Count"), 6);
    EXPECT_FALSE(PanelManager::single->activePanel) << "no shop, no confirmation";
    EXPECT_FLOAT_EQ(gc()->state.usedTime, 0) << "no clock";
    // Losing focus must not store a play time when no level is running.
    gc()->OnApplicationFocus(false);
    EXPECT_FALSE(MPrefs::HasKey("SpendTime"));
}

TEST_F(LevelFlow, SkippingTheLastLevelEndsAtTheEndScreenAndStaysThere) {
    Profile(6, 6, 5, 500);
    OpenGame();
    gc()->SkipThisLevel();
    Run(4);
    // A skip costs 50, so 500 becomes 450. A second charge below would leave 400 and move the
    // player on to level 8.
    EXPECT_EQ(Coins(), 450);
    EXPECT_EQ(GameData::playingLevel(), 7);
    // The skip moves on to the menu; coming back shows the end and nothing more charges.
    engine::SceneManager::LoadSceneNow("Game");
    Run(1);
    gc()->SkipThisLevel();
    Run(4);
    EXPECT_EQ(Coins(), 450);
    EXPECT_EQ(GameData::playingLevel(), 7);
    EXPECT_EQ(gc()->widgets.endText->text(), "You solved 6 levels.");
}

// ---------------------------------------------------------------- the tip

TEST_F(LevelFlow, ABoughtTipComesBackWithTheLevel) {
    Profile(3, 3, 0, 100);
    // The documents go in before the game opens, and again after the restart, which takes the
    // runtime with it.
    LoadLevelDocuments();
    OpenGame();
    Type("S");
    gc()->ShowTips();
    ASSERT_TRUE(gc()->state.showhint);
    // Kept as a copy, because the text widget goes away with the scene at the restart.
    std::string tip = gc()->widgets.Qttext->text();
    ASSERT_FALSE(tip.empty());
    EXPECT_EQ(Coins(), 100 - HintShower::price3);

    QuitAndStartAgain();
    LoadLevelDocuments();
    OpenGame();
    Run(0.5f);
    EXPECT_EQ(Shown(0), "S") << "the placed letter is back";
    EXPECT_TRUE(gc()->state.showhint);
    EXPECT_TRUE(gc()->widgets.Qttext->gameObject()->activeInHierarchy());
    EXPECT_EQ(gc()->widgets.Qttext->text(), tip);
    // Asking for a tip that was restored must not charge price3 a second time.
    gc()->ShowTips();
    EXPECT_EQ(Coins(), 100 - HintShower::price3) << "paid once";
}

// ---------------------------------------------------------------- pause panel

TEST_F(LevelFlow, RestartAsksFirstAndCancelKeepsTheLetters) {
    Profile(3, 3, 0, 0);
    OpenGame();
    // An unfinished answer, so there is something for a restart to wipe and the level does not
    // end.
    Type("SU");
    gc()->Pause();
    Run(0.5f);
    PausePanel* pause = PausePanel::single;
    ASSERT_TRUE(pause && pause->gameObject()->activeInHierarchy());
    pause->AskRestart();
    EXPECT_TRUE(Visible(pause->confirm));
    EXPECT_FALSE(Visible(pause->btns));
    pause->CancelRestart();
    Run(0.2f);
    EXPECT_EQ(Answer(), "SU");
    // The question is asked a second time and now confirmed. Only after this step may the letters
    // be gone.
    pause->AskRestart();
    pause->ConfirmRestart();
    Run(1.5f);
    EXPECT_EQ(Answer(), "");
}

TEST_F(LevelFlow, TheSwitchesIconsShowTheirState) {
    Profile(3, 3, 0, 0);
    OpenGame();
    gc()->Pause();
    Run(0.5f);
    PausePanel* pause = PausePanel::single;
    auto face = [](engine::Button* b) { return b->GetComponent<engine::Image>()->sprite(); };
    EXPECT_EQ(face(pause->soundbtn), pause->soundOn);
    EXPECT_EQ(face(pause->musicbtn), pause->musicOn);
    pause->OnSoundClick();
    pause->OnMusicClick();
    EXPECT_EQ(face(pause->soundbtn), pause->soundOff);
    EXPECT_EQ(face(pause->musicbtn), pause->musicOff);
    // Without this, the checks above would also pass if on and off shared one sprite and the
    // clicks changed nothing.
    EXPECT_NE(pause->soundOn, pause->soundOff);
}

// ---------------------------------------------------------------- typing

TEST_F(LevelFlow, AKeyOnNoTileShakesTheKeyboard) {
    Profile(3, 3, 0, 0);
    OpenGame();
    engine::Vector3 home = gc()->widgets.KeysTrans->localPosition();
    for (const char* typed : {"Q", "7", " "}) {
        int before = gc()->state.nudges;
        engine::Input::FeedText(typed);
        Frames(1);
        EXPECT_EQ(gc()->state.nudges, before + 1) << "'" << typed << "'";
        // Lets one shake finish before the next key, so each key is counted on its own and the
        // keyboard is back in place for the final check.
        Run(0.5f);
    }
    EXPECT_EQ(Answer(), "");
    EXPECT_FLOAT_EQ(gc()->widgets.KeysTrans->localPosition().x, home.x) << "the shake ends where it began";
}

// ---------------------------------------------------------------- videos and badges

TEST_F(LevelFlow, WithoutVideosTheVideoButtonsAreNotOffered) {
    Profile(5, 5, 0, 0);
    OpenGame();
    // The first half depends on no loaded query being set, which is why the test clears its own
    // query at the end.
    ASSERT_FALSE(rewardedvideo::VideosAvailable());
    EXPECT_FALSE(Visible(gc()->widgets.adbtn));
    ShoppingPanel::OpenShop();
    Run(0.5f);
    ShoppingPanel* shop = ShoppingPanel::single;
    EXPECT_FALSE(Visible(shop->button->gameObject()));
    EXPECT_TRUE(Visible(shop->unavailable));

    // Once an ad placement answers, the buttons come back (waiting until a video loads).
    rewardedvideo::SetLoadedQuery([] { return false; });
    shop->ClosePanel();
    Run(0.5f);
    // The level is laid out again so that the video button is decided anew with the query in
    // place.
    gc()->ResetLevel();
    Run(1.5f);
    EXPECT_TRUE(Visible(gc()->widgets.adbtn));
    ShoppingPanel::OpenShop();
    Run(0.5f);
    EXPECT_TRUE(Visible(shop->button->gameObject()));
    // The query exists but answers false, so the button is shown and cannot be pressed yet.
    EXPECT_FALSE(shop->button->interactable());
    rewardedvideo::SetLoadedQuery({});
}

TEST_F(LevelFlow, ABadgeNeverShowsACountThePlayerDoesNotOwn) {
    Profile(3, 3, 0, 0);
    OpenGame();
    searchbtn::single->AddItem(1, 0.4f);
    // Looks at each of 60 frames, because a wrong count could flash up briefly while the item is
    // added. Frames with a hidden badge pass; a visible one must already read "1", not "0".
    for (int frame = 0; frame < 60; frame++) {
        if (Visible(searchbtn::single->corn)) {
            ASSERT_EQ(searchbtn::single->nums->text(), "1") << frame;
        }
        Frames(1);
    }
}

}  // namespace
}  // namespace gamecontroltest

namespace gamecontroltest {
namespace {

// ---------------------------------------------------------------- language

TEST_F(LevelFlow, ALanguageChangeChangesEveryLabelOfTheLevelScreens) {
    Profile(3, 3, 0, 0);
    OpenGame();
    // Below a panel's root, shown or not.
    auto find = [](const char* path) {
        // Splits at the first slash: "ShoppingPanel/title/title_text" gives the panel
        // "ShoppingPanel" and the path "title/title_text" below it. An unknown panel or path
        // returns a "(missing ...)" text, so the comparison fails with the path in its message
        // instead of following a null pointer.
        std::string p(path);
        auto slash = p.find('/');
        engine::Transform* panel = nullptr;
        std::string head = p.substr(0, slash);
        if (head == "PausePanel") panel = PausePanel::single->transform();
        if (head == "CheckPanel") panel = CheckPanel::single->transform();
        if (head == "ShoppingPanel") panel = ShoppingPanel::single->transform();
        engine::Transform* t = panel ? panel->Find(p.substr(slash + 1)) : nullptr;
        engine::Text* text = t ? t->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : std::string("(missing ") + path + ")";
    };
    EXPECT_EQ(find("PausePanel/Title"), "Paused");
    LanguageManager::SetupLanguage("Spanish");
    Frames(1);
    EXPECT_EQ(find("PausePanel/Title"), "En pausa");
    EXPECT_EQ(find("CheckPanel/CheckClose/Label"), "Cancelar");
    EXPECT_EQ(find("ShoppingPanel/title/title_text"), "Tienda");
    // No label of the scene is left in English where Spanish has its own text.
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    // Passing true includes inactive objects, so labels on closed panels are checked as well.
    for (engine::GameObject* root : scene->GetRootGameObjects())
        for (engine::Text* text : root->GetComponentsInChildren<engine::Text>(true)) {
            const std::string shown = text->text();
            for (std::string_view key : localization_keys::kLevelScreenTexts) {
                if (shown != key) continue;
                // The keys are the English texts themselves. A label that still equals a key is
                // accepted only if the Spanish entry is that same text.
                EXPECT_EQ(Language::LanguageService::GetStringByKey(key), shown)
                    << text->gameObject()->name() << " still reads \"" << shown << "\"";
            }
        }
    gc()->Pause();
    Run(0.5f);
    // The sound label joins a name and a state, so both parts must be translated.
    EXPECT_EQ(PausePanel::single->soundState->text(), "Sonido: sí");
    LanguageManager::SetupLanguage("English");
    Frames(1);
    EXPECT_EQ(find("PausePanel/Title"), "Paused");
}

}  // namespace
}  // namespace gamecontroltest
