/*
 * Checks the clips, the choice of music, the two switches and the single instance of AudioManager.
 * The fixture opens a scene and then gets the manager through Ensure; the tests set "Sound" and
 * "Music" in the stored preferences, call the manager, and read what was played from the history
 * that engine::Audio keeps. That history and the current music outlast a call, so a test clears or
 * stops them before the step it measures.
 */
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/audio/AudioManager.h"
#include "tests/game/panels/PanelsTestKit.h"

using namespace emblemix;

namespace {

struct Sounds : panelstest::PanelsWorld {
    AudioManager* am = nullptr;
    void SetUp() override {
        PanelsWorld::SetUp();
        OpenScene("PanelsOther");
        am = AudioManager::Ensure();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use am
        // without checking it.
        ASSERT_TRUE(am);
    }
};

TEST_F(Sounds, EveryNamedClipIsBuiltAndShort) {
    const char* names[] = {"ins",       "outs",      "fail",      "hint",       "levelclear", "getcoin",
                           "excellent", "great",     "good",      "click",      "playbtnclick", "speciallevel",
                           "clarm",     "boxopen",   "wheeltick", "wheelstop",  "panelopen",  "panelclose"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        AudioManager::Clip* clip = am->ClipNamed(name);
        // ClipNamed returns a pointer to the manager's clip handle, so there are two things to
        // check: that the name is known, and that a clip was built for it.
        ASSERT_TRUE(clip && *clip);
        EXPECT_GT((*clip)->length(), 0.03f);
        EXPECT_LT((*clip)->length(), 1.5f);
    }
    ASSERT_TRUE(am->bgm);
    EXPECT_EQ(am->nowbgm, am->bgm);
    for (const char* name : {"bgm", "levelbgm", "quizbgm"}) {
        SCOPED_TRACE(name);
        AudioManager::Clip* clip = am->ClipNamed(name);
        ASSERT_TRUE(clip && *clip);
        EXPECT_GE((*clip)->length(), 60.0f) << "a loop long enough not to tire";
    }
}

TEST_F(Sounds, EachSceneHasItsMusicAndAChangeOfTrackFades) {
    struct Case {
        const char* scene;
        const char* music;
    };
    for (Case c : {Case{"Start", "bgm"}, Case{"Level", "bgm"}, Case{"Game", "levelbgm"},
                   Case{"DailyGame", "levelbgm"}, Case{"Picture", "levelbgm"}, Case{"Trivia", "quizbgm"}}) {
        SCOPED_TRACE(c.scene);
        EXPECT_EQ(am->MusicFor(c.scene), *am->ClipNamed(c.music));
    }
    engine::Prefs::SetInt("Music", 1);
    engine::Audio::StopMusic();
    am->PlayMusicIfOn();
    // The history is cleared after this forced track, so the single event found below is the
    // change back. The open scene, PanelsOther, is not in the table above and gets "bgm".
    engine::Audio::PlayMusic(am->levelbgm);  // as if the last scene was a level
    engine::Audio::ClearHistory();
    am->PlayMusicIfOn();
    auto events = engine::Audio::HistoryEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].clip, "bgm");
    EXPECT_FLOAT_EQ(events[0].fade, AudioManager::kMusicFade);
    engine::Audio::ClearHistory();
    am->PlayMusicIfOn();
    EXPECT_TRUE(engine::Audio::History().empty()) << "the scene's track plays on, not again";
}

TEST_F(Sounds, EffectsPlayByNameOnlyWhileSoundIsOnAndMusicDoesNotCare) {
    struct Case {
        int sound;  // -1: key absent (a first run)
        bool plays;
    };
    for (Case c : {Case{-1, true}, Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.sound);
        if (c.sound < 0)
            engine::Prefs::DeleteKey("Sound");
        else
            engine::Prefs::SetInt("Sound", c.sound);
        // Music starts switched off and stopped, so the SwitchMusic call below turns it on. That
        // lets the last check hold in the row with effects off as well.
        engine::Prefs::SetInt("Music", 0);
        engine::Audio::StopMusic();
        engine::Audio::ClearHistory();
        AudioManager::Play("ins");
        am->PlayClick();
        am->SwitchMusic();  // music on: plays whatever the effects switch says
        EXPECT_EQ(Count("ins"), c.plays ? 1 : 0);
        EXPECT_EQ(Count("click"), c.plays ? 1 : 0);
        EXPECT_TRUE(engine::Audio::IsMusicPlaying());
    }
}

TEST_F(Sounds, TheSwitchesToggleTheProfileAndTheMusic) {
    engine::LogCapture log;
    am->SwitchSound();  // created as 1, then switched
    EXPECT_EQ(engine::Prefs::GetInt("Sound", -1), 0);
    EXPECT_TRUE(log.Contains("sound : 0"));
    am->SwitchSound();
    EXPECT_EQ(engine::Prefs::GetInt("Sound", -1), 1);

    engine::Prefs::SetInt("Music", 1);
    am->PlayMusicIfOn();
    ASSERT_TRUE(engine::Audio::IsMusicPlaying());
    am->SwitchMusic();
    EXPECT_EQ(engine::Prefs::GetInt("Music", -1), 0);
    EXPECT_FALSE(engine::Audio::IsMusicPlaying());
    EXPECT_TRUE(log.Contains("stop bgm"));
    // Clearing here leaves out the first start of the music, so the history holds just the start
    // made by the switch.
    engine::Audio::ClearHistory();
    am->SwitchMusic();
    EXPECT_TRUE(engine::Audio::IsMusicPlaying());
    EXPECT_TRUE(log.Contains("play bgm"));
    EXPECT_EQ(engine::Audio::History(), std::vector<std::string>{"bgm"});
    EXPECT_FLOAT_EQ(engine::Audio::HistoryEvents().back().fade, AudioManager::kMusicFade) << "the switch fades in";
}

TEST_F(Sounds, AnUnknownNameIsLoggedAndNothingPlays) {
    engine::LogCapture log;
    AudioManager::Play("trumpet");
    EXPECT_TRUE(log.Contains("no sound named 'trumpet'"));
    EXPECT_TRUE(engine::Audio::History().empty());
}

TEST_F(Sounds, ASecondManagerRemovesItself) {
    auto* go = engine::GameObject::Create("another");
    go->AddComponent<AudioManager>();
    // The second manager takes its whole object with it, so go must not be used after this frame.
    // The first manager has to remain the shared one.
    Frames(1);
    EXPECT_EQ(AudioManager::single, am);
    EXPECT_EQ(engine::GameObject::Find("another"), nullptr);
}

}  // namespace
