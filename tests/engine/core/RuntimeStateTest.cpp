// Every piece of engine state belongs to a run: what one run sets, the next never sees,
// and a run made inside another leaves the outer one as it was.
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/res/Paths.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"
#include "engine/store/Prefs.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/Text.h"
#include "tests/engine/res/ResTestUtil.h"

using namespace engine;

namespace {

// Changes every kind of engine state a run holds.
void Dirty(const restest::ScratchDir& dir) {
    dir.Write("resources/Level/English.txt", "cached");
    Paths::SetResourcesRoot(dir.path() / "resources");
    // Loading once puts the asset into this run's resources. An ASSERT that fails here leaves only
    // this helper, and the calling test carries on.
    ASSERT_NE(Resources::Load<TextAsset>("Level/English"), nullptr);
    Paths::SetPersistentDataPath(dir.path() / "data");
    Settings::Set("server", "http://127.0.0.1:1");
    ASSERT_TRUE(Prefs::Open((dir.path() / "prefs.db").string()));
    Prefs::SetInt("coins", 7);
    Clock::SetNow(DateTime(2030, 1, 2, 3, 4, 5));
    Time::SetTimeScale(0.5f);
    Screen::SetSize(10, 20);
    Input::FeedKey(KeyCode::A, true);
    Platform::SetNetworkCountry("de");
    Platform::SetNetworkReachableOverride(false);
    Audio::SetMuted(true);
    Audio::SetMusicVolume(0.25f);
    SceneManager::Register("Only In One Run", [] {});
    Text::SetMeasurer([](const Text&, float) { return Vector2{1, 1}; });
    float v = 0;
    // The tween lasts 10 s, so it is still active when the helper returns. It refers to the local
    // v, so no more frames may run in this Runtime after that.
    DOTween::To<float>([&] { return v; }, [&](float x) { v = x; }, 1, 10);
    // Leaves the frame count at 3, which the nested-run test looks for later.
    Runtime::Current().StepFrames(3);
}

// The static calls read whichever Runtime is current, so this belongs right after one is
// constructed, before anything is changed.
void ExpectFresh(const restest::ScratchDir& dir) {
    // Only checks that the first run's folder is not carried over; the default root is not pinned
    // here.
    EXPECT_NE(Paths::resourcesRoot(), dir.path() / "resources");
    EXPECT_FALSE(Settings::Has("server"));
    EXPECT_FALSE(Prefs::IsOpen());
    EXPECT_FALSE(Clock::IsOverridden());
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(Platform::NetworkCountry(), "unknown");
    EXPECT_FALSE(Audio::isMuted());
    EXPECT_EQ(Audio::musicVolume(), 1);
    EXPECT_FALSE(SceneManager::IsRegistered("Only In One Run"));
    EXPECT_FALSE(Text::HasMeasurer());
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
    EXPECT_FALSE(Application::isHeadless());
}

TEST(RuntimeState, ASecondRunStartsFromNothingTheFirstSet) {
    restest::ScratchDir dir;
    {
        // The block ends the first run before the second begins, so the two never overlap.
        Runtime first;
        Dirty(dir);
    }
    Runtime second;
    ExpectFresh(dir);
}

TEST(RuntimeState, ARunInsideAnotherLeavesTheOuterOneAsItWas) {
    restest::ScratchDir dir;
    Runtime outer;
    Dirty(dir);
    {
        Runtime inner;
        ExpectFresh(dir);
        // Writes a key the outer run has set as well. If the two shared storage, the check after
        // the block would read "inner".
        Settings::Set("server", "inner");
    }
    // With the inner run gone, the same static calls reach the outer one again, and its
    // preferences are still open.
    EXPECT_EQ(Settings::Get("server"), "http://127.0.0.1:1");
    EXPECT_EQ(Prefs::GetInt("coins"), 7);
    EXPECT_EQ(Screen::width(), 10);
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_TRUE(Audio::isMuted());
    EXPECT_EQ(DOTween::TotalActiveTweens(), 1);
    EXPECT_EQ(Resources::Load<TextAsset>("Level/English")->text(), "cached");
}

}  // namespace
