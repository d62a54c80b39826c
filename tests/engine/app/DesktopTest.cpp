// The window's stored geometry and the gamepad's keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/app/Gamepad.h"
#include "engine/app/WindowState.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// Gives each test a fresh Runtime and a directory under the system's temporary folder, removed
// again in the destructor. The process id in the name keeps test processes running side by side
// out of each other's files.
class WindowFile : public ::testing::Test {
protected:
    WindowFile() : dir(std::filesystem::temp_directory_path() / ("emblemix-window-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir);
    }
    ~WindowFile() override { std::filesystem::remove_all(dir); }
    std::filesystem::path Write(const std::string& text) {
        auto p = dir / WindowGeometry::kFileName;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a caller loads it. Opening truncates, so a later case fully replaces the
        // earlier one.
        std::ofstream(p) << text;
        return p;
    }
    Runtime rt;
    std::filesystem::path dir;
};

TEST_F(WindowFile, WhatIsSavedComesBack) {
    WindowGeometry g;
    g.width = 720;
    g.height = 1280;
    g.hasPosition = true;
    g.x = -40;
    g.y = 25;
    g.fullscreen = true;
    ASSERT_TRUE(g.Save(dir / WindowGeometry::kFileName));
    auto back = WindowGeometry::Load(dir / WindowGeometry::kFileName);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 720);
    EXPECT_EQ(back->height, 1280);
    EXPECT_TRUE(back->hasPosition);
    EXPECT_EQ(back->x, -40);
    EXPECT_EQ(back->y, 25);
    EXPECT_TRUE(back->fullscreen);
    // Nothing half-written is left beside it.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir)) files += e.is_regular_file();
    // A temporary file left behind by Save would make this 2.
    EXPECT_EQ(files, 1);
}

TEST_F(WindowFile, ADamagedOrImplausibleFileGivesTheDefaults) {
    const char* cases[] = {
        "",
        "{\"width\": 600",                                  // cut short
        "[600, 800]",                                       // not an object
        "{\"height\": 800}",                                // no width
        "{\"width\": \"600\", \"height\": 800}",            // text
        "{\"width\": 10, \"height\": 800}",                 // too small to use
        "{\"width\": 600, \"height\": 99999999}",           // too large
        "{\"width\": 600.5, \"height\": 800}",              // not whole pixels
    };
    // Each text overwrites the one before under the same name and is printed on failure, which
    // tells the cases apart.
    for (const char* text : cases) EXPECT_FALSE(WindowGeometry::Load(Write(text))) << text;
    EXPECT_FALSE(WindowGeometry::Load(dir / "missing.json"));
    // A place far off every screen is dropped, the size kept.
    auto g = WindowGeometry::Load(Write("{\"width\": 600, \"height\": 800, \"x\": 99999999, \"y\": 0}"));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->width, 600);
    // y is a plausible 0, yet x alone being out of range drops the whole position. The text has no
    // fullscreen key, and that reads as false.
    EXPECT_FALSE(g->hasPosition);
    EXPECT_FALSE(g->fullscreen);
}

using Keys = std::vector<std::pair<KeyCode, bool>>;

TEST(Gamepad, ButtonsAreTheArrowsEnterAndTheBackKey) {
    GamepadKeys pad;
    const std::pair<const char*, KeyCode> cases[] = {
        {"up", KeyCode::UpArrow},     {"down", KeyCode::DownArrow}, {"left", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow}, {"a", KeyCode::Return},     {"b", KeyCode::Escape},
        {"start", KeyCode::Escape},
    };
    // One pad serves all cases, so each press is followed by its release; "b" and "start" share
    // Escape and would otherwise overlap.
    for (auto [name, key] : cases) {
        EXPECT_EQ(pad.Button(GamepadButtonFromName(name), true), (Keys{{key, true}})) << name;
        EXPECT_EQ(pad.Button(GamepadButtonFromName(name), false), (Keys{{key, false}})) << name;
    }
    EXPECT_EQ(GamepadButtonFromName("x"), GamepadButton::None);
    EXPECT_TRUE(pad.Button(GamepadButton::None, true).empty());
}

TEST(Gamepad, TheStickPressesOnceWhenPushedAndLetsGoNearTheMiddle) {
    GamepadKeys pad;
    struct Move {
        float value;
        Keys keys;
    };
    const Move moves[] = {
        {0.3f, {}},                                   // not far enough
        {0.6f, {{KeyCode::RightArrow, true}}},        // pushed: one press
        {0.9f, {}},                                   // further: no repeat
        {0.4f, {}},                                   // between the two marks: still held
        {0.1f, {{KeyCode::RightArrow, false}}},       // back near the middle
        {-0.8f, {{KeyCode::LeftArrow, true}}},
        {0.8f, {{KeyCode::LeftArrow, false}, {KeyCode::RightArrow, true}}},  // flicked across
    };
    // The moves run in order on one pad, because each answer depends on what is already held: 0.3
    // at the start gives nothing, while 0.4 after a press keeps the key down. Crossing from -0.8
    // to 0.8 releases the left key before it presses the right one.
    for (const Move& m : moves) EXPECT_EQ(pad.Stick(true, m.value), m.keys) << m.value;
    // The other axis is its own.
    EXPECT_EQ(pad.Stick(false, 0.7f), (Keys{{KeyCode::DownArrow, true}}));
}

}  // namespace
