// The level screen's layout on every window shape: a running window that is resized is laid
// out exactly as one started at that size, so what is drawn and what a tap hits agree.
#include <map>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/play/GameControlTestKit.h"

namespace gamecontroltest {
namespace {

struct Size {
    int w, h;
};

class Layout : public GameWorld {
protected:
    // Where the level screen's parts are drawn, in screen pixels (left, bottom, right, top).
    std::map<std::string, engine::Rect> Parts() const {
        std::map<std::string, engine::Rect> out;
        for (const char* name : {"TopBar", "PauseBtn", "PicsTrans", "vPanleTrans", "valueTrans", "BtnsTrans",
                                 "KeysTrans", "CoinPanel"}) {
            engine::GameObject* go = engine::GameObject::Find(name);
            if (!go) continue;
            auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
            const engine::Canvas* canvas = engine::Canvas::RootOf(rt);
            if (!rt || !canvas) continue;
            engine::Vector2 c[4];
            rt->GetWorldCorners(c);
            float s = canvas->scaleFactor();
            out[name] = engine::Rect{c[0].x * s, c[0].y * s, (c[2].x - c[0].x) * s, (c[2].y - c[0].y) * s};
        }
        return out;
    }
};

TEST_F(Layout, AResizedWindowIsLaidOutAsOneStartedAtThatSize) {
    Profile(5, 5, 0, 0);
    engine::Screen::SetSize(540, 960);
    OpenGame();
    Run(1);
    for (Size size : {Size{900, 600}, Size{1000, 1000}, Size{1280, 720}, Size{1080, 2340}, Size{540, 960}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        engine::Screen::SetSize(size.w, size.h);
        Frames(2);
        auto resized = Parts();

        engine::SceneManager::LoadSceneNow("Game");
        Run(1);
        auto fresh = Parts();
        ASSERT_EQ(resized.size(), fresh.size());
        for (auto& [name, want] : fresh) {
            const engine::Rect& got = resized[name];
            EXPECT_NEAR(got.x, want.x, 0.5f) << name;
            EXPECT_NEAR(got.y, want.y, 0.5f) << name;
            EXPECT_NEAR(got.width, want.width, 0.5f) << name;
            EXPECT_NEAR(got.height, want.height, 0.5f) << name;
            EXPECT_GE(got.x, -0.5f) << name << " starts left of the window";
            EXPECT_LE(got.x + got.width, size.w + 0.5f) << name << " ends right of the window";
            EXPECT_GE(got.y, -0.5f) << name << " hangs below the window";
            EXPECT_LE(got.y + got.height, size.h + 0.5f) << name << " rises above the window";
        }
        // The rows never pile onto each other.
        EXPECT_LE(resized["KeysTrans"].yMax(), resized["BtnsTrans"].yMax());
        // (the answer plate's soft lower edge may touch the boost row)
        EXPECT_LE(resized["BtnsTrans"].yMax(), resized["vPanleTrans"].yMin() + 12);
        EXPECT_LE(resized["vPanleTrans"].yMax(), resized["PicsTrans"].yMin() + 1);
        EXPECT_LE(resized["PicsTrans"].yMax(), resized["TopBar"].yMin() + 1);
    }
}

}  // namespace
}  // namespace gamecontroltest
