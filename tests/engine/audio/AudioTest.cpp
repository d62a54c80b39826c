/*
 * Plays clips through the static Audio functions and checks what they leave behind, first with no
 * device open, then with SDL_mixer on SDL's dummy driver. On the silent backend the evidence is
 * the play history and the current music; on the mixer it is also channel volumes, fades and the
 * mix peak. Clips come from WAV bytes built in memory, or from files and bundles loaded by
 * Resources and AssetBundle. Mixer tests set the driver variable, then call Audio::Init, and call
 * Audio::Update while they wait, since queued music depends on it.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/res/Paths.h"
#include "engine/res/Resources.h"
#include "tests/engine/res/ResTestUtil.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The name passed here is what the history later reports. The default 0.1 s at 8000 Hz mono is 800
// samples, enough where only the bookkeeping matters.
std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds = 0.1) {
    return AudioClip::FromMemory(name, restest::MakeWav(8000, 1, seconds));
}

// A hand-made Ogg Vorbis start and end: enough for the length, not for playing.
std::string OggHeaderOnly(uint32_t rate, uint64_t lastGranule) {
    // The magic and 24 zero bytes fill an Ogg page header of 27 bytes plus a segment table of one
    // entry, so the Vorbis identification packet starts at byte 28.
    std::string b = "OggS";
    b += std::string(24, '\0');
    b += "\x01vorbis";
    b += std::string(4, '\0');  // version
    b += '\x02';                // channels
    // The rate is stored low byte first: 44100 is 0xAC44 and becomes 44 AC 00 00.
    for (int i = 0; i < 4; ++i) b += static_cast<char>((rate >> (8 * i)) & 0xFF);
    b += std::string(16, '\0');
    // The second page supplies the end position: after the magic come two bytes for version and
    // flags, then the 64-bit granule, also low byte first. The length is that granule divided by
    // the rate, so 132300 / 44100 gives 3 s.
    b += "OggS";
    b += std::string(2, '\0');
    for (int i = 0; i < 8; ++i) b += static_cast<char>((lastGranule >> (8 * i)) & 0xFF);
    b += std::string(16, '\0');
    return b;
}

// A fresh run starts silent, unmuted, at full volume, with no history.
class AudioFixture : public ::testing::Test {
protected:
    // Quiet mode still lets LogCapture see messages, which MissingClipsWarnAndRecordNothing
    // depends on.
    void SetUp() override { Log::SetQuiet(true); }
    void TearDown() override { Log::SetQuiet(false); }
    // GoogleTest builds a new fixture object for each test, so this Runtime exists before SetUp
    // and outlives TearDown.
    Runtime rt;
};

using AudioSilent = AudioFixture;

TEST_F(AudioSilent, RecordsEffectsAndMusicStartsInOrder) {
    EXPECT_EQ(Audio::backendName(), "silent");
    auto ins = Clip("ins"), music = Clip("theme"), fail = Clip("fail");
    Audio::PlayOneShot(ins);
    Audio::PlayMusic(music);
    Audio::PlayOneShot(fail, 0.5f);
    Audio::PlayOneShot(ins, 3.0f);
    // Effects and music share one list in call order, and a clip played twice appears twice.
    EXPECT_EQ(Audio::History(), (std::vector<std::string>{"ins", "theme", "fail", "ins"}));
    auto events = Audio::HistoryEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_FALSE(events[0].music);
    EXPECT_TRUE(events[1].music);
    EXPECT_FLOAT_EQ(events[2].volume, 0.5f);
    EXPECT_FLOAT_EQ(events[3].volume, 1.0f) << "volumes are clamped";
    Audio::ClearHistory();
    EXPECT_TRUE(Audio::History().empty());
}

TEST_F(AudioSilent, MusicPlaysUntilStoppedOrReplaced) {
    EXPECT_FALSE(Audio::IsMusicPlaying());
    auto a = Clip("a"), b = Clip("b");
    Audio::PlayMusic(a, false);
    EXPECT_TRUE(Audio::IsMusicPlaying());
    // Replaces a with no StopMusic in between, so currentMusic has to switch on its own.
    Audio::PlayMusic(b);
    EXPECT_EQ(Audio::currentMusic(), b);
    Audio::StopMusic();
    EXPECT_FALSE(Audio::IsMusicPlaying());
    EXPECT_EQ(Audio::currentMusic(), nullptr);
}

TEST_F(AudioSilent, MutedSoundsAreRecordedAsMuted) {
    auto tap = Clip("tap");
    Audio::SetMuted(true);
    Audio::PlayOneShot(tap);
    Audio::PlayMusic(tap);
    // The muted flag is taken when a sound starts; unmuting now must not rewrite the two earlier
    // events.
    Audio::SetMuted(false);
    Audio::PlayOneShot(tap);
    auto events = Audio::HistoryEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_TRUE(events[0].muted);
    EXPECT_TRUE(events[1].muted);
    EXPECT_FALSE(events[2].muted);
    EXPECT_TRUE(Audio::IsMusicPlaying()) << "muting silences music, it does not stop it";
}

TEST_F(AudioSilent, MissingClipsWarnAndRecordNothing) {
    restest::ScratchDir dir;
    // The root is an empty scratch directory, so the path lookup below has nothing to find.
    Paths::SetResourcesRoot(dir.path());
    LogCapture log;
    // The typed null selects the clip overload, because PlayOneShot also accepts a resource path.
    Audio::PlayOneShot(std::shared_ptr<AudioClip>());
    Audio::PlayMusic(nullptr);
    Audio::PlayOneShot("Sounds/missing");
    EXPECT_TRUE(Audio::History().empty());
    EXPECT_TRUE(log.Contains("Sounds/missing"));
    EXPECT_TRUE(log.Contains("without a clip"));
}

TEST_F(AudioSilent, HistoryKeepsOnlyTheNewestEntries) {
    auto a = Clip("a"), b = Clip("b");
    // Fills the history exactly to its limit, so the one extra play of b has to push out an old
    // entry and still land at the back.
    for (size_t i = 0; i < Audio::kHistoryLimit; ++i) Audio::PlayOneShot(a);
    Audio::PlayOneShot(b);
    auto history = Audio::History();
    ASSERT_EQ(history.size(), Audio::kHistoryLimit);
    EXPECT_EQ(history.back(), "b");
}

using AudioClips = AudioFixture;

TEST_F(AudioClips, LoadThroughResourcesWithTheirLength) {
    restest::ScratchDir dir;
    dir.Write("Sounds/ins.wav", restest::MakeWav(22050, 2, 0.5));
    dir.Write("Sounds/music.ogg", OggHeaderOnly(44100, 44100 * 3));
    dir.Write("Sounds/broken.wav", "RIFF but nothing after");
    // Resource paths are relative to this root and carry no extension: "Sounds/ins" finds the .wav
    // and "Sounds/music" the .ogg.
    Paths::SetResourcesRoot(dir.path());

    auto ins = Resources::Load<AudioClip>("Sounds/ins");
    ASSERT_NE(ins, nullptr);
    EXPECT_EQ(ins->name(), "ins");
    EXPECT_NEAR(ins->length(), 0.5f, 0.001f);
    auto music = Resources::Load<AudioClip>("Sounds/music");
    ASSERT_NE(music, nullptr);
    EXPECT_NEAR(music->length(), 3.0f, 0.001f);
    // A file with an audio extension but no usable content gives null, not a clip of zero length.
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/broken"), nullptr);

    // Playing by path records the clip's own name, "ins", not the path.
    Audio::PlayOneShot("Sounds/ins");
    EXPECT_EQ(Audio::History(), std::vector<std::string>{"ins"});
}

TEST_F(AudioClips, BundleEntriesOfAudioKind) {
    AssetBundleWriter w;
    w.Add("sounds/win.wav", restest::MakeWav(8000, 1, 0.25), AssetKind::Audio);
    w.Add("notes.txt", "not audio", AssetKind::Text);
    auto bundle = AssetBundle::LoadFromMemory(w.Build());
    ASSERT_NE(bundle, nullptr);
    auto win = bundle->LoadAsset<AudioClip>("sounds/win.wav");
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->name(), "win");
    // The entry exists, but its kind is Text, so asking for it as a clip gives null.
    EXPECT_EQ(bundle->LoadAsset<AudioClip>("notes.txt"), nullptr);
}

using AudioMixer = AudioFixture;

// The real backend on SDL's dummy device: everything but the speaker.
TEST_F(AudioMixer, PlaysOnTheDummyDevice) {
    // SDL reads this variable when it opens audio, so it has to be set before Init.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(Audio::Init(false)) << "the dummy audio driver always opens";
    EXPECT_EQ(Audio::backendName(), "mixer");
    auto clip = Clip("chime", 5.0);  // long enough to be still playing at the checks
    // SDL_mixer volumes run from 0 to 128, so 0.8 becomes 102.4, cut to 102.
    Audio::PlayOneShot(clip, 0.8f);
    // The first free channel took it; its level is the shot's volume times the effects volume.
    EXPECT_EQ(Mix_Volume(0, -1), 102);
    Audio::SetEffectsVolume(0.5f);
    // A volume of -1 only queries the channel. The new effects volume reaches a sound already
    // playing: 128 * 0.8 * 0.5 is 51.2, cut to 51.
    EXPECT_EQ(Mix_Volume(0, -1), 51);
    Audio::SetMuted(true);
    EXPECT_EQ(Mix_Volume(0, -1), 0);
    Audio::SetMuted(false);
    // Muting zeroes the channel but keeps the shot's own volume and the effects volume, so the old
    // level returns.
    EXPECT_EQ(Mix_Volume(0, -1), 51);
    Audio::PlayMusic(clip, true);
    EXPECT_TRUE(Audio::IsMusicPlaying());
    Audio::SetMuted(true);
    Audio::PlayOneShot(clip);
    Audio::SetMuted(false);
    Audio::StopMusic();
    EXPECT_FALSE(Audio::IsMusicPlaying());
    // One entry each for the first shot, the music and the shot played while muted.
    EXPECT_EQ(Audio::History(), (std::vector<std::string>{"chime", "chime", "chime"}));

    // A second device: the clip decodes again for it.
    Audio::Shutdown();
    ASSERT_TRUE(Audio::Init(false));
    Audio::PlayOneShot(clip);
    Audio::Shutdown();
    EXPECT_EQ(Audio::backendName(), "silent") << "after Shutdown sounds go nowhere, safely";
    Audio::PlayOneShot(clip);
}

// A near full-scale tone: four of them at once sum to far beyond full scale.
std::shared_ptr<AudioClip> LoudClip(const std::string& name, double seconds) {
    std::string w = restest::MakeWav(44100, 2, seconds);
    // Overwrites the samples after the 44-byte WAV header, two bytes at a time. i / 2 gives the
    // left and right samples of a frame the same phase.
    for (size_t at = 44, i = 0; at + 1 < w.size(); at += 2, ++i) {
        // A peak of 30000 is about 0.92 of the 16-bit range, so four in phase reach about 3.7
        // times full scale.
        auto sample = static_cast<int16_t>(30000 * std::sin(static_cast<double>(i / 2) * 0.06));
        w[at] = static_cast<char>(sample & 0xFF);
        w[at + 1] = static_cast<char>((sample >> 8) & 0xFF);
    }
    return AudioClip::FromMemory(name, w);
}

// Waits (in real time: the dummy device plays at the speed of a speaker) until `done`.
template <class F>
bool WaitFor(F done, double seconds = 5.0) {
    // Each round sleeps 10 ms, so 5 seconds allow about 500 rounds. The condition is tested before
    // the first sleep, so one already met returns at once.
    for (int i = 0; i < static_cast<int>(seconds * 100) && !done(); ++i) {
        Audio::Update();
        SDL_Delay(10);
    }
    return done();
}

TEST_F(AudioMixer, OverlappingLoudSoundsStayUnderTheCeiling) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(Audio::Init(false));
    for (int i = 0; i < 4; ++i) Audio::PlayOneShot(LoudClip("loud" + std::to_string(i), 1.0));
    Audio::PlayMusic(LoudClip("music", 2.0));
    ASSERT_TRUE(WaitFor([] { return Audio::mixPeak() > 0.5f; })) << "the mix never played";
    // Lets more of the overlap be mixed, so the peak is not judged on the first loud moment alone.
    SDL_Delay(200);
    EXPECT_LE(Audio::mixPeak(), Audio::kMixCeiling + 1e-4f);
    EXPECT_GT(Audio::mixPeak(), 0.8f) << "limited to the ceiling, not far below it";
    Audio::Shutdown();
}

TEST_F(AudioMixer, MusicFadesOutBeforeTheNextTrackAndStopsAtOnceForCallers) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(Audio::Init(false));
    auto menu = Clip("menu", 10.0), level = Clip("level", 10.0);
    Audio::PlayMusic(menu);
    ASSERT_TRUE(Mix_PlayingMusic());

    Audio::PlayMusic(level, true, 0.2f);
    EXPECT_TRUE(Audio::IsMusicPlaying());
    // Audio names the new track at once, although the mixer is still fading out the old one.
    EXPECT_EQ(Audio::currentMusic(), level);
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT) << "the old track dies away first";
    ASSERT_TRUE(WaitFor([] { return Mix_FadingMusic() == MIX_FADING_IN; })) << "the new track fades in";
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_FLOAT_EQ(Audio::HistoryEvents().back().fade, 0.2f);

    Audio::StopMusic(0.2f);
    EXPECT_FALSE(Audio::IsMusicPlaying()) << "stopped for the game at once";
    EXPECT_TRUE(Mix_PlayingMusic()) << "while the sound still fades";
    ASSERT_TRUE(WaitFor([] { return !Mix_PlayingMusic(); }));
    // One more Update after the fade has ended must not bring any music back.
    Audio::Update();
    EXPECT_FALSE(Audio::IsMusicPlaying());

    // A track asked for while the last one fades out replaces any other waiting one.
    Audio::PlayMusic(menu);
    Audio::PlayMusic(level, true, 0.2f);
    // level is still waiting for the first menu track to fade out, so this request takes its place
    // and the fade-in that follows belongs to menu.
    Audio::PlayMusic(menu, true, 0.2f);
    ASSERT_TRUE(WaitFor([] { return Mix_FadingMusic() == MIX_FADING_IN; }));
    EXPECT_EQ(Audio::currentMusic(), menu);
    Audio::Shutdown();
}

}  // namespace
