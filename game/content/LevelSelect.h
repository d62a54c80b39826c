#pragma once
// The level select ("Level" scene): a list of packages of 50 levels, and the page of one
// package with its 50 level buttons (reused for every page). The two views slide side by side;
// a tap on an unlocked level makes it the playing level and opens it.
#include "engine/core/RunState.h"
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class ScrollRect;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace emblemix {

namespace levelselect {

inline constexpr int kPerPackage = 50;
// Scroll geometry the lists are built to: row height, extra length, rows in view.
inline constexpr float kRow = 250;
inline constexpr float kExtra = 690;
inline constexpr int kInView = 7;

// Packages for `levels` levels: (N - 1) / 50 + 1.
int PackageCount(int levels);
// "P-{0}({1}~{2})": package p's number and first and last level (clamped to the level count).
std::string PackageTitle(int p, int levels);

// What package p shows for a player whose current level is `current` (the first unsolved).
struct Progress {
    bool locked = false;
    int solved = 0;
    int count = 0;
    float fill = 0;
};
Progress PackageProgress(int p, int current, int levels);
// "<color=#8b1d00>solved</color>/count".
std::string ProgressText(const Progress& progress);

// The lists' normalised vertical positions: the package list for playing level `playing`,
// and page i's list (the top unless the playing level is on it).
float PackageScroll(int playing, int packages);
float PageScroll(int page, int playing);

// What a level's row says for a player whose current level is `current`: a solved level
// its answer, the current one its question (the tip is bought in the level, never shown
// here), a locked one nothing.
std::string RowText(int level, int current, const std::string& answer, const std::string& question);

}  // namespace levelselect

class PageControl;
class PageParent;

class LevelButton : public engine::Behaviour {
public:
    int level = 1;
    engine::Text* leveltxt = nullptr;
    engine::Text* riddletxt = nullptr;
    engine::Image* state = nullptr;
    std::shared_ptr<engine::Sprite> lockSprite, likeSprite, dislikeSprite;
    engine::GameObject* updateTag = nullptr;
    bool active = true;
    bool locked = false;
    bool freezed = false;

    void InitSelf(int l, int levelcount);
    void SetLock(bool b);
    void SetActive(bool on);
    void OnClick();
};

class PageControl : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<PageControl> single{};
    int page = 1;
    int max = 999;
    int num = levelselect::kPerPackage;
    std::vector<LevelButton*> btnList;
    bool freezed = true;
    engine::ScrollRect* scroll = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void ChangePage(int page);
    void ResetScrollbar();
    void Show();
    void Hide();
    void SetFreezed(bool on);
    void LeftPage();
    void RightPage();
};

class PageButton : public engine::Behaviour {
public:
    int page = 1;
    engine::Text* pageTitle = nullptr;
    engine::Text* jindu = nullptr;
    engine::GameObject* jinduBar = nullptr;
    engine::Image* jinduvalue = nullptr;
    engine::GameObject* lockimg = nullptr;
    engine::GameObject* updateTag = nullptr;
    int max = levelselect::kPerPackage;
    bool freezed = false;
    bool freezed2 = false;
    PageControl* pageControl = nullptr;
    PageParent* pageParent = nullptr;

    void Init(int page);
    void isUpdated();
    void OnClick();
};

class PageParent : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<PageParent> single{};
    int numperpage = levelselect::kPerPackage;
    int levelcount = 0;
    int totalpage = 1;
    engine::Transform* content = nullptr;
    // Makes one package button (with its PageButton wired) under `content`.
    engine::Prefab pagebtn;
    std::vector<PageButton*> pageList;
    std::string state = "package";
    PageControl* pageControl = nullptr;
    engine::GameObject* title_Package = nullptr;
    engine::GameObject* title_Level = nullptr;
    engine::ScrollRect* scroll = nullptr;
    // Where Back leaves to.
    std::string previousScene = "Start";

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Init();
    void Show();
    void Hide();
    void SetFreezed(bool on);
    void Back();
};

}  // namespace emblemix
