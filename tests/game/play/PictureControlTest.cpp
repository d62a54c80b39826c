// Picture mode on the level screen's keyboard and slots: a wrong row shakes and stays, the
// right one stores the next riddle at once and lays it out, Backspace takes a letter back,
// and past the last riddle the end shows.
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/boot/RiddlesReader.h"
#include "game/play/PictureControl.h"
#include "game/scenes/Scenes.h"
#include "tests/game/play/GameControlTestKit.h"

namespace gamecontroltest {
namespace {

struct PictureMode : GameWorld {
    PictureControl* pc() const { return PictureControl::single; }

    // Picture mode over these riddles, from the one the profile names.
    void Open(std::vector<PictureRiddle> riddles) {
        Profile(20, 20);
        RegisterPictureScene();
        engine::SceneManager::LoadSceneNow("Picture");
        Frames(5);
        ASSERT_NE(pc(), nullptr);
        ASSERT_NE(RiddlesReader::single, nullptr);
        RiddlesReader::single->PictureRiddles["English"] = std::move(riddles);
        pc()->level = MPrefs::GetInt(PictureControl::kLevelKey, 1);
        pc()->ShowRiddle();
        Frames(2);
    }
    void TypeLetters(const std::string& letters) {
        for (char c : letters) {
            GameControl::TypeLetter(c);
            Frames(1);
        }
    }
    void Backspace() {
        engine::Input::FeedKey(engine::KeyCode::Backspace, true);
        Frames(1);
        engine::Input::FeedKey(engine::KeyCode::Backspace, false);
        Frames(1);
    }
    std::string Title() const { return pc()->title->text(); }
};

const std::vector<PictureRiddle> kRiddles = {
    {"rat.webp", "RAT", "RATWNISE"},
    {"hot-dog.webp", "HOT DOG", "HOTDOGXYZ"},
};

TEST_F(PictureMode, ARightRowGoesOnAndIsRememberedAWrongOneStays) {
    Open(kRiddles);
    EXPECT_EQ(Title(), "Picture 1");
    EXPECT_EQ(slots()->Length, 3);
    TypeLetters("RTA");
    EXPECT_EQ(Answer(), "RTA");
    EXPECT_FALSE(pc()->won());
    EXPECT_FALSE(MPrefs::HasKey(PictureControl::kLevelKey));
    EXPECT_EQ(Played("fail"), 1);
    Backspace();
    Backspace();
    EXPECT_EQ(Answer(), "R");
    TypeLetters("AT");
    EXPECT_TRUE(pc()->won());
    EXPECT_EQ(MPrefs::GetInt(PictureControl::kLevelKey), 2) << "stored at once";
    TypeLetters("W");  // nothing answers while the solved row shows
    Run(2.5f);
    EXPECT_EQ(Title(), "Picture 2");
    EXPECT_EQ(slots()->Length, 6);
    EXPECT_EQ(Answer(), "");

    // Leaving and coming back: the next riddle waits.
    engine::SceneManager::LoadSceneNow("Game");
    Frames(2);
    Open(kRiddles);
    EXPECT_EQ(Title(), "Picture 2");
    TypeLetters("HOTDOG");
    EXPECT_TRUE(pc()->won());
    Run(2.5f);
    // Every riddle solved: the end, no board.
    EXPECT_EQ(MPrefs::GetInt(PictureControl::kLevelKey), 3);
    EXPECT_TRUE(pc()->endScreen->activeSelf());
    EXPECT_FALSE(pc()->KeysTrans->gameObject()->activeSelf());
}

}  // namespace
}  // namespace gamecontroltest
