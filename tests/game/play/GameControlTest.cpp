// The level controller: the answer check, progress on first-time solves only, the in-level
// save coming back, the desktop typing, the clock that survives leaving, and the layout
// rules for the window's shape.
#include <fstream>

#include "engine/ui/Image.h"
#include "game/boot/ConfigSave.h"
#include "game/play/Keybtn.h"
#include "game/play/PausePanel.h"
#include "game/play/PictureView.h"
#include "game/profile/GameCommon.h"
#include "engine/app/Settings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/game/play/GameControlTestKit.h"

namespace gamecontroltest {
namespace {

// --- the answer check ---

TEST_F(GameWorld, AWrongLastLetterPlaysFailAtOnceAndAgainWithTheFlash) {
    // Level 5's answer is RAT. Highest and playing level both stand at 5, so accepting the wrong
    // word would show in the stored levels and bonus count checked at the end.
    Profile(5, 5);
    OpenGame();
    ASSERT_EQ(gc()->state.level, 5);
    Type("RT");
    // The history is emptied after R and T so that the counts below hold only sounds caused by the
    // last letter.
    engine::Audio::ClearHistory();
    // Called directly, because Type would also step a frame and the first count could no longer
    // tell "at once" from "a frame later".
    gc()->TypeLetter('A');
    EXPECT_EQ(Played("fail"), 1) << "the controller's fail comes with the last letter";
    Frames(12);  // 0.2 s: the flash has not started
    EXPECT_EQ(Played("fail"), 1);
    Frames(6);  // past 0.25 s
    EXPECT_EQ(Played("fail"), 2) << "the slots' flash plays it again";
    EXPECT_EQ(slots()->Slot(0)->colorstate, 2);

    // Three seconds is the wait after which the solving tests find the panel shown, so its absence
    // here means the word was refused, not that the panel is still on its way.
    Run(3);
    EXPECT_FALSE(CompletePanelShown());
    EXPECT_EQ(GameData::playingLevel(), 5);
    EXPECT_EQ(GameData::level(), 5);
    EXPECT_EQ(MPrefs::GetInt("Bonus Count"), 0);
}

TEST_F(GameWorld, FillingTheSlotsRightOnTheFrontierAdvancesAndPaysTheBonus) {
    // The bonus count starts at 7 and a first-time solve adds one, which gives the 8 expected
    // below.
    Profile(5, 5, 7);
    OpenGame();
    Type("RAT");
    EXPECT_TRUE(slots()->iscompleted);
    EXPECT_TRUE(GameControl::isGetBonus);
    // The controller has moved on to level 6 as soon as the last letter is in, well before the
    // panel appears. The panel therefore has to hold the solved level, 5, itself.
    EXPECT_EQ(gc()->state.level, 6);
    EXPECT_EQ(GameData::playingLevel(), 6);
    EXPECT_EQ(GameData::level(), 6);
    EXPECT_EQ(MPrefs::GetInt("Bonus Count"), 8);

    Run(3);
    ASSERT_TRUE(CompletePanelShown());
    EXPECT_EQ(SuccessPanel::single->level, 5) << "the panel shows the level just solved";
    EXPECT_TRUE(SuccessPanel::single->hasReward);
    EXPECT_EQ(Played("levelclear"), 1);
}

// Everything a solve changes reaches the store in one commit, so a kill cannot leave the
// bonus paid and the level not advanced (then paid again on the next solve).
TEST_F(GameWorld, ASolveIsOneCommitOfTheStore) {
    Profile(5, 5, 7);
    OpenGame();
    // Stops one letter short, so that whatever storing R and T cause is finished before the commit
    // counter is read.
    Type("RA");
    uint64_t before = engine::Prefs::Commits();
    gc()->TypeLetter('T');
    // No frame runs between the call and this check: the commit has to happen inside TypeLetter,
    // not in a later update.
    EXPECT_EQ(engine::Prefs::Commits(), before + 1);
    EXPECT_EQ(MPrefs::GetInt("Bonus Count"), 8);
    EXPECT_EQ(GameData::level(), 6);
    EXPECT_EQ(GameData::playingLevel(), 6);
}

// Going on from a solved level is one event, one commit: the day's missions drawn on the way
// (their day and reset boxes) and whatever the next level stores go in together.
TEST_F(GameWorld, GoingOnAfterASolveIsOneCommitOfTheStore) {
    // Level 4 solved makes the player's level 5: going on draws the day's first missions.
    Profile(4, 4, 3);
    // The key must be missing at this point, otherwise finding it after NextLevel would not show
    // that the missions were drawn there.
    OpenGame();
    ASSERT_FALSE(MPrefs::HasKey("Mission Day"));
    // The answer is HOT DOG in the table, but the space takes no slot, so six letters fill the
    // row.
    Type("HOTDOG");
    Run(3);
    ASSERT_TRUE(CompletePanelShown());
    // Read only once the panel is up, so commits made by the solve itself are not counted as part
    // of going on.
    uint64_t before = engine::Prefs::Commits();
    gc()->NextLevel();
    EXPECT_EQ(engine::Prefs::Commits(), before + 1);
    EXPECT_TRUE(MPrefs::HasKey("Mission Day")) << "the day's missions were drawn";
    // The default of -1 tells a box that was reset to 0 from one that was not stored at all.
    EXPECT_EQ(MPrefs::GetInt("BOX_STATE_1", -1), 0);
}

TEST_F(GameWorld, SolvingAnOlderLevelAdvancesThePlayingLevelOnly) {
    // Highest level 6 with level 3 being played makes this a replay: playing goes from 3 to 4,
    // while the highest level stays 6 and the bonus count stays 4.
    Profile(6, 3, 4);
    OpenGame();
    ASSERT_EQ(gc()->state.level, 3);
    Type("SUN");
    EXPECT_FALSE(GameControl::isGetBonus);
    EXPECT_EQ(GameData::playingLevel(), 4);
    EXPECT_EQ(GameData::level(), 6);
    EXPECT_EQ(MPrefs::GetInt("Bonus Count"), 4);

    Run(3);
    ASSERT_TRUE(CompletePanelShown());
    EXPECT_FALSE(SuccessPanel::single->hasReward);
    // A replay shows the count as it was and never fills the bar.
    EXPECT_EQ(SuccessPanel::single->text->PlainText(), "4/10");
    // Four of the ten steps give a fill of 0.4. A first-time solve would have gone on to 5.
    EXPECT_FLOAT_EQ(SuccessPanel::single->slider->fillAmount(), 0.4f);
}

TEST_F(GameWorld, TheNextButtonSetsUpTheFollowingLevel) {
    Profile(4, 4);
    OpenGame();
    Type("HOTDOG");
    Run(3);
    ASSERT_TRUE(CompletePanelShown());
    gc()->NextLevel();
    Run(1.5f);
    EXPECT_FALSE(CompletePanelShown());
    EXPECT_EQ(gc()->state.level, 5);
    EXPECT_EQ(gc()->state.answer, "RAT");
    EXPECT_EQ(slots()->Length, 3);
    EXPECT_FALSE(slots()->iscompleted);
    EXPECT_EQ(Answer(), "");
    EXPECT_EQ(gc()->widgets.levelTitle->text(), "Level 5");
    EXPECT_EQ(SuccessPanel::single->wordPos->childCount(), 0) << "the spelled word goes with the panel";

    // The panel is used a second time. Exactly three children for RAT show that the word is built
    // anew and not added to the letters of the earlier one.
    Type("RAT");
    Run(3);
    ASSERT_TRUE(CompletePanelShown());
    EXPECT_EQ(SuccessPanel::single->wordPos->childCount(), 3);
    EXPECT_EQ(SuccessPanel::single->realWord->text(), "Rat");
}

TEST_F(GameWorld, RestartFromThePausePanelStartsTheLevelOverAndPlaysOn) {
    Profile(4, 4);
    OpenGame();
    // Half a word, so there are placed letters and a stored save for the restart to throw away.
    Type("HOT");
    gc()->Pause();
    Run(0.5f);
    ASSERT_TRUE(PausePanel::single && PausePanel::single->gameObject()->activeInHierarchy());
    // Despite its name this call starts the level over: the placed HOT disappears, and so does the
    // save file of level 4.
    gc()->ResumeLevel();
    Run(1.5f);
    EXPECT_FALSE(PausePanel::single->gameObject()->activeInHierarchy());
    EXPECT_EQ(gc()->state.level, 4);
    EXPECT_EQ(Answer(), "");
    EXPECT_FALSE(gc()->state.pause_) << "the restarted level is not left paused";
    EXPECT_FALSE(fs::exists(root / "data" / "save-English4.json"));
    // Typing the whole answer again shows that the tiles of H, O and T are back on the keyboard
    // and that the pause no longer blocks letters.
    Type("HOTDOG");
    EXPECT_TRUE(slots()->iscompleted);
}

// --- the in-level save ---

TEST_F(GameWorld, LettersPlacedBeforeLeavingComeBackInTheirSlots) {
    Profile(4, 4);
    OpenGame();
    // The D is wrong for the third slot of HOTDOG, and so is the later HODTOG. The level is
    // therefore not solved during the test, which would delete the save.
    Type("HOD");
    ASSERT_EQ(Answer(), "HOD");
    // Copies, not references, so that the comparison after the restart is with the values of the
    // old run.
    std::vector<int> activeBefore = KeyParent::single->key_active;
    std::vector<std::string> keysBefore = KeyParent::single->keyList;

    // A new start of the game on the same data.
    RestartRun();
    OpenGame();
    EXPECT_EQ(Answer(), "HOD");
    // The tiles are shuffled when a level starts, so the order has to come from the save. With a
    // fresh order the saved tile states would belong to other letters.
    EXPECT_EQ(KeyParent::single->keyList, keysBefore);
    EXPECT_EQ(KeyParent::single->key_active, activeBefore);
    EXPECT_EQ(slots()->nowIndex, 3) << "the cursor waits at the first empty slot";

    Type("TOG");
    EXPECT_EQ(Answer(), "HODTOG") << "new letters go into the empty slots";
}

TEST_F(GameWorld, ASaveOfAnotherAnswerIsDroppedAndTheLevelStartsAfresh) {
    Profile(3, 3);
    OpenGame();
    Type("SU");
    // The run is ended and started in two steps so that the table on disk changes while no game is
    // running.
    EndRun();
    // A content update changed level 3 from SUN to SUNS.
    std::string levels = kLevels;
    // 16 is the length of the text searched for, so the rest of the row stays. The fifth key turns
    // from A to S because SUNS needs two S tiles and the old row has one.
    levels.replace(levels.find("SUN,OUOWAIANMNSH"), 16, "SUNS,OUOWSIANMNSH");
    ASSERT_TRUE(engine::Files::WriteAtomic(root / "streaming" / "level.csv", levels));
    StartRun();
    OpenGame();
    EXPECT_EQ(gc()->state.answer, "SUNS");
    EXPECT_EQ(Answer(), "");
    // State 0 is a tile standing on the keyboard. All twelve stand, so the placed S and U of the
    // dropped save left no mark.
    EXPECT_EQ(std::count(KeyParent::single->key_active.begin(), KeyParent::single->key_active.end(), 0), 12);
}

TEST_F(GameWorld, SolvingClearsTheSave) {
    Profile(3, 3);
    OpenGame();
    Type("SU");
    // Shows that the file exists after two letters; without this the check after the solve would
    // also pass if nothing had been saved.
    ASSERT_TRUE(fs::exists(root / "data" / "save-English3.json"));
    Type("N");
    EXPECT_FALSE(fs::exists(root / "data" / "save-English3.json"));
    // The store keeps the path of the save file under this key. File and key have to go together,
    // or the key would point to a file that is gone.
    EXPECT_FALSE(MPrefs::HasKey(SaveClass::MarkerKey()));
}

// A data folder is named by the player's system and may be any bytes: saving there must
// neither fail nor stop the answer check.
TEST_F(GameWorld, LevelsSaveAndSolveInADataFolderWhoseNameIsNotText) {
    // The byte 0xFF occurs in no valid UTF-8 text, so any step that insists on a readable path
    // would fail here.
    fs::path odd = root / "data-\xFF";
    fs::create_directories(odd);
    engine::Paths::SetPersistentDataPath(odd);
    Profile(3, 3);
    OpenGame();
    Type("SU");
    EXPECT_TRUE(fs::exists(odd / "save-English3.json"));
    // The stored path must keep the odd byte unchanged, since the save is found again after the
    // restart.
    EXPECT_EQ(MPrefs::GetString(SaveClass::MarkerKey()), (odd / "save-English3.json").string());
    RestartRun();
    // A start of the game points the data path at the test's usual folder, so it is set again, and
    // before OpenGame, where the level looks for its save.
    engine::Paths::SetPersistentDataPath(odd);
    OpenGame();
    EXPECT_EQ(Answer(), "SU") << "the save comes back";
    Type("N");
    EXPECT_EQ(GameData::level(), 4);
    EXPECT_FALSE(fs::exists(odd / "save-English3.json"));
}

// A stored playing level the table has no row for (0 read row -1 before) plays the
// highest level instead.
TEST_F(GameWorld, AStoredPlayingLevelOutsideTheTablePlaysTheHighestLevel) {
    // Zero, a negative number and a number past the six rows of the table: all three have to fall
    // back to the highest level, 3.
    for (int playing : {0, -5, 99}) {
        SCOPED_TRACE(playing);
        RestartRun();
        // The previous turn's solve stored level 4, so each turn writes the highest level back to
        // 3 first.
        Profile(3, playing);
        OpenGame();
        EXPECT_EQ(gc()->state.level, 3);
        EXPECT_EQ(gc()->state.answer, "SUN");
        Type("SUN");
        EXPECT_EQ(GameData::level(), 4);
    }
}

// --- desktop typing ---

TEST_F(GameWorld, TypingTakesTheFirstTileOnTheKeyboardWithThatLetter) {
    Profile(3, 3);
    OpenGame();
    KeyParent* kp = KeyParent::single;
    // The tiles are shuffled, so the two N, at 7 and 9 in the table's row, have to be looked up.
    // The first one found goes to firstN and the later one to secondN.
    int firstN = -1, secondN = -1;
    for (int i = 0; i < kp->Count(); i++)
        if (kp->keyList[static_cast<size_t>(i)] == "N") (firstN < 0 ? firstN : secondN) = i;
    ASSERT_GE(secondN, 0) << "level 3 carries two N tiles";

    EXPECT_TRUE(gc()->TypeLetter('n'));
    Frames(1);
    EXPECT_EQ(kp->key_active[static_cast<size_t>(firstN)], 1);
    EXPECT_EQ(kp->key_active[static_cast<size_t>(secondN)], 0);
    // A slot remembers the index of the tile its letter came from, which tells the two N apart
    // where the letter alone could not.
    EXPECT_EQ(slots()->Slot(0)->from, firstN);
    EXPECT_TRUE(gc()->TypeLetter('N'));
    Frames(1);
    EXPECT_EQ(kp->key_active[static_cast<size_t>(secondN)], 1);

    // No tile left with the letter, or none ever: nothing happens.
    EXPECT_FALSE(gc()->TypeLetter('N'));
    // The third slot is still empty, so the refusal comes from the missing tile and not from a
    // full row.
    EXPECT_FALSE(gc()->TypeLetter('Z'));
    Frames(1);
    EXPECT_EQ(Answer(), "NN");
}

TEST_F(GameWorld, BackspaceTakesBackTheLastLetterPlaced) {
    Profile(4, 4);
    OpenGame();
    Type("HOT");
    slots()->SetNowbtn(4);  // the player moved the cursor: the next letter goes to slot 4
    Type("O");
    // Answer joins the slots without marking gaps and would read HOTO here, so slots 3 and 4 are
    // asked one by one.
    ASSERT_EQ(Shown(4), "O");
    ASSERT_EQ(Shown(3), "");

    EXPECT_TRUE(gc()->TakeBackLast());
    Run(0.4f);
    EXPECT_EQ(Shown(4), "");
    EXPECT_EQ(Answer(), "HOT");
    // With slot 4 empty again, the letter placed before it is the T in slot 2. The gap at slot 3
    // must not stop the search.
    EXPECT_TRUE(gc()->TakeBackLast());
    Run(0.4f);
    EXPECT_EQ(Answer(), "HO");

    // Restored letters carry no order: the rightmost one goes first.
    Type("T");
    RestartRun();
    OpenGame();
    ASSERT_EQ(Answer(), "HOT");
    EXPECT_TRUE(gc()->TakeBackLast());
    Run(0.4f);
    EXPECT_EQ(Answer(), "HO");
}

TEST_F(GameWorld, TypingIsIgnoredWhileAPanelIsOpen) {
    Profile(5, 5);
    OpenGame();
    gc()->Pause();
    Run(0.5f);
    // Goes through the input queue and not through TypeLetter, because the open panel has to hold
    // back real typing. R has a tile in level 5 and would otherwise land in the first slot.
    engine::Input::FeedText("R");
    Frames(1);
    EXPECT_EQ(Answer(), "");
}

// --- the clock ---

TEST_F(GameWorld, TimeSpentBeforeLeavingCountsAfterComingBack) {
    Profile(5, 5);
    // Stored before the scene opens, since the level picks up the earlier time while it sets
    // itself up.
    MPrefs::SetFloat("SpendTime", 30);
    OpenGame();
    EXPECT_FLOAT_EQ(gc()->state.usedTime, 30);
    // The clock counts whole seconds. The extra 0.05 s carries the run safely past the eleventh
    // tick: 30 + 11 = 41.
    Run(11.05f);
    EXPECT_FLOAT_EQ(gc()->state.usedTime, 41);
    Type("RAT");
    // A solve removes the stored time; otherwise the next level would start its clock with it.
    EXPECT_FALSE(MPrefs::HasKey("SpendTime"));
    Run(3);
    ASSERT_TRUE(CompletePanelShown());
    EXPECT_EQ(SuccessPanel::single->title_text->text(), "Great!");
    EXPECT_EQ(Played("great"), 1);
}

TEST_F(GameWorld, LeavingForTheMenuStoresTheTimeSpent) {
    Profile(5, 5);
    OpenGame();
    Run(5.05f);
    gc()->BackToHome();
    // No frame runs after BackToHome, so the time must be stored within the call. The value is
    // whole seconds: 5, not 5.05.
    EXPECT_FLOAT_EQ(MPrefs::GetFloat("SpendTime"), 5);
}

// --- layout ---

struct TallCase {
    // Window height divided by width, so 2400 by 1080 is 2.22.
    float ratio;
    float answerUp, keysUp;
};

class TallScreen : public ::testing::TestWithParam<TallCase> {};

TEST_P(TallScreen, MovesTheRowsUpOnlyPastSixteenByNine) {
    auto [ratio, a, b] = GetParam();
    // The vector is a pair of shifts, not a point: x is how far the answer row moves up and y how
    // far the keys do.
    engine::Vector2 off = GameControl::TallScreenOffsets(ratio);
    EXPECT_NEAR(off.x, a, 0.5f);
    EXPECT_NEAR(off.y, b, 0.5f);
}

// Past 16:9 the answer row rises by 450 per unit of ratio and the keys by a third of that. For
// 19.5:9 this is (2.1667 - 1.7778) * 450 = 175 and 58.3. At 4:3 the same sum would give -200, so
// the shift has to stop at zero.
INSTANTIATE_TEST_SUITE_P(GameControlLayout, TallScreen,
                         ::testing::Values(TallCase{2.2222222f, 200, 66.7f}, TallCase{16.0f / 9.0f, 0, 0},
                                           TallCase{4.0f / 3.0f, 0, 0}, TallCase{19.5f / 9.0f, 175, 58.3f}));

TEST_F(GameWorld, ATallWindowSpreadsTheRows) {
    engine::Screen::SetSize(1080, 2400);
    Profile(5, 5);
    // Loaded without OpenGame, whose three frames would already move the rows before their
    // starting heights are read below.
    engine::SceneManager::LoadSceneNow("Game");
    float answerY = gc()->widgets.valueTrans->localPosition().y;
    float keysY = gc()->widgets.KeysTrans->localPosition().y;
    float picY = gc()->widgets.PicsTrans->localPosition().y;
    Frames(3);
    EXPECT_NEAR(gc()->widgets.valueTrans->localPosition().y - answerY, 200, 0.5f);
    EXPECT_NEAR(gc()->widgets.KeysTrans->localPosition().y - keysY, 66.7f, 0.5f);
    EXPECT_FLOAT_EQ(gc()->widgets.PicsTrans->localPosition().y, picY);
}

struct FitCase {
    // The picture's own size, and the size it should have inside the box of 420 by 420.
    engine::Vector2 size, shown;
};

class PictureFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(PictureFit, FitsIntoTheBoxAndNeverEnlarges) {
    auto [size, shown] = GetParam();
    engine::Vector2 s = LogoPicture::FitSize(size, 420, 420);
    EXPECT_NEAR(s.x, shown.x, 0.01f);
    EXPECT_NEAR(s.y, shown.y, 0.01f);
}

// The side that exceeds the box most sets one scale for both. 500 by 430 is scaled by 420 / 500 =
// 0.84, which gives 420 by 361.2; scaling by the height would leave it too wide. 200 by 100
// already fits and keeps its size.
INSTANTIATE_TEST_SUITE_P(GameControlPicture, PictureFit,
                         ::testing::Values(FitCase{{420, 420}, {420, 420}}, FitCase{{840, 420}, {420, 210}},
                                           FitCase{{210, 840}, {105, 420}}, FitCase{{200, 100}, {200, 100}},
                                           FitCase{{500, 430}, {420, 361.2f}},
                                           FitCase{{430, 500}, {361.2f, 420}}));

TEST(GameCanvas, FitsTheWidthUpToNineBySixteenAndTheHeightBeyond) {
    EXPECT_FLOAT_EQ(GameCanvasMatch(1080, 2340), 0);
    EXPECT_FLOAT_EQ(GameCanvasMatch(1080, 1920), 0);
    EXPECT_FLOAT_EQ(GameCanvasMatch(1536, 2048), 1);
    // 0 fits the width and 1 the height, with a narrow blend between them. 1090 / 1920 is 0.568,
    // just above 9:16 (0.5625), and lands about halfway.
    EXPECT_NEAR(GameCanvasMatch(1090, 1920), 0.5f, 0.01f);
}

// --- the reset button, the older tap path and the question line ---

TEST_F(GameWorld, ResetTakesBackEveryPlacedLetterButNotOnASpecialLevelNorARevealedOne) {
    struct Case {
        const char* what;
        bool special;
        bool revealFirst;
        std::string left;  // the answer row after Reset
    } cases[] = {
        {"placed letters go back", false, false, ""},
        {"a revealed letter stays", false, true, "R"},
        {"a special level keeps them", true, false, "RA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a world of its own within one test. The loop ends with a world still set
        // up, which the fixture's regular TearDown then takes down.
        TearDown();
        SetUp();
        // The setting names the special level by number. Levels start at 1, so "0" makes none
        // special. It has to be set before the scene opens.
        engine::Settings::Set(GameCommon::kSpecialLevelSetting, c.special ? "5" : "0");
        Profile(5, 5, 0, 100);
        OpenGame();
        Run(1.5f);
        if (c.revealFirst) {
            slots()->GetHint();
            // The reveal fills slot 0, where the cursor stands. The cursor then moves to the next
            // empty slot so that A lands beside the R, and every case reaches RA by its own way.
            slots()->ResetNowbtn();
            Type("A");
        } else {
            Type("RA");
        }
        ASSERT_EQ(Answer(), "RA");
        gc()->Reset();
        Run(0.5f);
        EXPECT_EQ(Answer(), c.left);
        // On a special level the button itself is hidden too. A missing button counts as hidden.
        EXPECT_EQ(gc()->widgets.resetBtn && gc()->widgets.resetBtn->activeSelf(), !c.special);
        engine::Settings::Set(GameCommon::kSpecialLevelSetting, "0");
    }
}

TEST_F(GameWorld, TheOlderTapPathFillsTheCursorSlotAndChecksTheAnswer) {
    Profile(5, 5);
    OpenGame();
    gc()->takeValue("R", 7);
    // No tile of level 5 carries an X, so this path places the letter it is handed and does not
    // look for a tile.
    gc()->OnKeyBtnClick("X", 0);
    EXPECT_EQ(Answer(), "RX");
    EXPECT_EQ(gc()->state.valuebook, (std::vector<int>{1, 1, 0}));
    // valuebook marks the filled slots and flag the correct ones. R is right for RAT, X stands
    // where A belongs, and the last slot is empty.
    EXPECT_EQ(gc()->state.flag, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(slots()->Slot(1)->gameObject()->name(), "value1");
    // Sets the pause without opening the panel, so the refusal rests on the pause state alone.
    gc()->SetPause(true);
    gc()->takeValue("T", 8);
    EXPECT_EQ(Answer(), "RX") << "paused: nothing happens";
}

TEST_F(GameWorld, TheQuestionLineFadesOverToTheNewQuestionAndTheTipShowsOnlyWhenBought) {
    Profile(5, 5);
    OpenGame();
    // The texts differ between the turns, so the second check cannot pass on the question left by
    // the first.
    for (bool bought : {false, true}) {
        SCOPED_TRACE(bought);
        gc()->state.question = bought ? "Second?" : "First?";
        gc()->state.qtips = "A tip";
        gc()->state.showhint = bought;
        gc()->resetquestion();
        // Stops while the old question is still fading. At 0.85 s in all, the new one must be
        // fully visible.
        Run(0.15f);
        EXPECT_LT(gc()->widgets.Qtext->color().a, 1.0f) << "fading out";
        Run(0.7f);
        EXPECT_EQ(gc()->widgets.Qtext->text(), gc()->state.question);
        EXPECT_FLOAT_EQ(gc()->widgets.Qtext->color().a, 1.0f);
        // The tip's text is filled in either way; whether its object is active is what hides an
        // unbought tip.
        EXPECT_EQ(gc()->widgets.Qttext->text(), "A tip");
        EXPECT_EQ(gc()->widgets.Qttext->gameObject()->activeSelf(), bought);
        EXPECT_NEAR(gc()->widgets.Qttext->color().g, 0.988f, 0.01f) << "the tip line is green";
    }
}

TEST(PictureView, TheFrameFollowsTheScreensShape) {
    // A plain TEST has no fixture, so the runtime is made here, ahead of the objects.
    engine::Runtime rt;
    // The switch to the tall frame lies between 1.9 and 1.95, so a 16:9 screen (1.78) still gets
    // the lower layout.
    struct Case {
        float ratio;
        bool tall;
    } cases[] = {{2.0f, true}, {2.17f, true}, {1.95f, true}, {1.9f, false}, {1.78f, false}, {0.625f, false}};
    auto* root = engine::GameObject::CreateUI("PictureView");
    auto part = [&](const char* name) {
        return static_cast<engine::RectTransform*>(engine::GameObject::CreateUI(name, root->transform())->transform());
    };
    auto* view = root->AddComponent<PicSize>();
    view->whiteback = part("whiteback");
    // The frame is the view's own root, so the other parts hang below it and move with it.
    view->framework = static_cast<engine::RectTransform*>(root->transform());
    view->lefttext = part("lefttext");
    view->righttext = part("righttext");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        // One view goes through all the ratios, from tall to flat, so Apply must set every
        // position afresh and not add to the last one.
        view->Apply(c.ratio);
        auto* self = static_cast<engine::RectTransform*>(root->transform());
        EXPECT_EQ(view->whiteback->sizeDelta().x, 954);
        EXPECT_EQ(view->framework->sizeDelta().x, 992);
        EXPECT_EQ(view->lefttext->anchoredPosition().x, -178);
        EXPECT_EQ(view->righttext->anchoredPosition().x, c.tall ? 178 : 169);
        EXPECT_EQ(self->anchoredPosition().y, c.tall ? 80 : 110);
        EXPECT_GT(view->whiteback->sizeDelta().y, 860) << "room for a square picture bigger than the level's";
        // The frame is 992 wide against 954 for the white back, 19 more on each side, and has to
        // stand out in height as well.
        EXPECT_GT(view->framework->sizeDelta().y, view->whiteback->sizeDelta().y);
    }
}

}  // namespace
}  // namespace gamecontroltest
