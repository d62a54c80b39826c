/*
 * Runs the level select as two views that swap places: PageParent builds one PageButton per
 * package, and PageControl refills a fixed set of LevelButtons for the package tapped. The
 * levelselect functions do the arithmetic without touching the scene, and the components feed them
 * the player's current level and the level count. Packages are numbered from 1, while
 * PageControl's pages start at 0, so a tap converts between them. Freeze flags block taps while a
 * view is away or sliding in, and PageParent's state string decides what Back does.
 */
#include "game/content/LevelSelect.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/res/Sprite.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/boot/GameData.h"
#include "game/boot/LevelRecords.h"
#include "game/content/LevelUpdating.h"
#include "game/profile/GameDataStore.h"
#include "game/profile/MPrefs.h"
#include "game/audio/AudioManager.h"
#include "game/curtain/CutAnim.h"

using namespace engine;

namespace emblemix {

namespace levelselect {

// Rounds up, so 50 levels make 1 package and 51 make 2; with no levels there is still one package.
int PackageCount(int levels) {
    return levels <= 0 ? 1 : (levels - 1) / kPerPackage + 1;
}

// The last package may be short: package 3 of 120 levels reads "P-3(101~120)".
std::string PackageTitle(int p, int levels) {
    int first = (p - 1) * kPerPackage + 1;
    int last = std::clamp(p * kPerPackage, 0, std::max(levels, 0));
    return "P-" + std::to_string(p) + "(" + std::to_string(first) + "~" + std::to_string(last) + ")";
}

// A package opens once the level before its first is solved: package 2 is locked at current 50 and
// open at 51. For 120 levels and current 111, package 3 has count 20, solved 111 - 1 - 100 = 10
// and fill 0.5.
Progress PackageProgress(int p, int current, int levels) {
    Progress out;
    int before = (p - 1) * kPerPackage;
    if (before >= current) {
        out.locked = true;
        return out;
    }
    out.count = std::min(p * kPerPackage, levels) - before;
    // An empty package is handled here too, which keeps the division below from dividing by zero.
    if (p * kPerPackage < current || out.count <= 0) {
        out.solved = std::max(out.count, 0);
        out.fill = 1;
    } else {
        out.solved = std::clamp(current - 1 - before, 0, out.count);
        out.fill = static_cast<float>(out.solved) / static_cast<float>(out.count);
    }
    return out;
}

std::string ProgressText(const Progress& progress) {
    return "<color=#8b1d00>" + std::to_string(progress.solved) + "</color>/" + std::to_string(progress.count);
}

// Position 1 is the top of the list. Playing level 260 of 10 packages gives 260 / 50 = 5 in whole
// numbers, less 2 rows kept above it: 1 - 750 / 1440, about 0.48.
float PackageScroll(int playing, int packages) {
    float y = 1.0f - static_cast<float>(playing / kPerPackage - 2) * kRow /
                         (static_cast<float>(packages - kInView) * kRow + kExtra);
    return y;
}

// The page counts from 0 here. Level 130 lies on page 2 (101 to 150), and its position is 1 - 28 *
// 250 / 11440, about 0.39.
float PageScroll(int page, int playing) {
    if (!(page * kPerPackage < playing && playing <= (page + 1) * kPerPackage)) return 1;
    return 1.0f - static_cast<float>(playing - page * kPerPackage - 2) * kRow /
                      (static_cast<float>(kPerPackage - kInView) * kRow + kExtra);
}

std::string RowText(int level, int current, const std::string& answer, const std::string& question) {
    if (level < current) return answer;
    return level == current ? question : std::string();
}

}  // namespace levelselect

namespace {

constexpr float kSlide = 0.3f;
constexpr float kAway = 1180;

// LevelUpdating writes this same key for each package when the app version changes, so the two
// spellings must stay equal. The value 1 shows the package's update tag.
std::string UpdatePageKey(int p) {
    return MPrefs::GetLanguage() + "_UpdatePage_" + std::to_string(p);
}

void SetVertical(ScrollRect* scroll, float y) {
    if (scroll) scroll->SetNormalizedPosition({0, y});
}

}  // namespace

// ---------------------------------------------------------------- level button

void LevelButton::InitSelf(int l, int levelcount) {
    // SetLock builds its rating keys from the level and sets the locked flag tested below, so the
    // level is stored first and the text comes last.
    level = l;
    if (leveltxt) leveltxt->SetText(std::to_string(l));
    SetLock(l > GameDataStore::level());
    SetActive(levelcount >= l);
    if (!locked && riddletxt) {
        LevelRecord record = LevelRecords::Get(l);
        riddletxt->SetText(levelselect::RowText(l, GameDataStore::level(), record.realWord, record.question));
    }
}

// Buttons are reused from page to page, so each path has to set the icon and the update tag anew,
// or the previous level's would remain.
void LevelButton::SetLock(bool b) {
    // Ratings of older versions were stored without the language; they were English.
    std::string legacy = "RatedLevel_" + std::to_string(level);
    if (MPrefs::HasKey(legacy)) {
        MPrefs::SetInt("English_RatedLevel_" + std::to_string(level), MPrefs::GetInt(legacy));
        MPrefs::DeleteKey(legacy);
    }
    locked = b;
    if (riddletxt) riddletxt->gameObject()->SetActive(!b);
    if (state) {
        state->SetSprite(lockSprite);
        state->gameObject()->SetActive(b);
    }
    if (updateTag) updateTag->SetActive(false);
    if (b || !state) return;
    if (!GameDataStore::HasRated(level)) {
        state->gameObject()->SetActive(false);
        return;
    }
    int rated = GameDataStore::GetRated(level);
    // LevelUpdating stores the rating -1 for a solved level whose content changed; it shows the
    // tag in place of a like or dislike.
    if (rated == -1) {
        state->gameObject()->SetActive(false);
        if (updateTag) updateTag->SetActive(true);
    } else if (rated == 1 || rated == 0) {
        state->SetSprite(rated == 1 ? likeSprite : dislikeSprite);
        state->gameObject()->SetActive(true);
    } else {
        state->gameObject()->SetActive(false);
    }
}

void LevelButton::SetActive(bool on) {
    active = on;
    gameObject()->SetActive(on);
}

// The playing level is set before the scene change starts, and the button then freezes itself so
// that a second tap cannot start another. PageControl::SetFreezed(false) releases it.
void LevelButton::OnClick() {
    if (freezed || locked || !active || level > GameDataStore::level()) return;
    AudioManager::Click();
    levelupdating::RemoveLevel(level);
    GameDataStore::SetPlayingLevel(level);
    CutAnim::Go("Game");
    freezed = true;
}

// ---------------------------------------------------------------- page view


void PageControl::Awake() {
    engine::ClaimSingleton(single, this, engine::SingletonRule::NewestWins);
    // This is the last page's index, not a count: 120 levels give 119 / 50 = 2.
    max = (GameData::GetLevelCount() - 1) / num;
}

void PageControl::OnDestroy() {
    engine::ReleaseSingleton(single, this);
}

// An index outside 0 to max is ignored, so LeftPage on the first page and RightPage on the last do
// nothing. Button k of page i shows level i * 50 + k + 1, and buttons past the last level are
// hidden.
void PageControl::ChangePage(int i) {
    if (i < 0 || i > max) return;
    // ResetScrollbar reads the page, so it must be stored before that call.
    page = i;
    ResetScrollbar();
    int levels = GameData::GetLevelCount();
    for (int k = 0; k < num && k < static_cast<int>(btnList.size()); k++) {
        int n = i * num + k + 1;
        LevelButton* b = btnList[static_cast<size_t>(k)];
        if (n > levels) {
            b->SetActive(false);
        } else {
            b->SetActive(true);
            b->InitSelf(n, levels);
        }
    }
}

void PageControl::ResetScrollbar() {
    SetVertical(scroll, levelselect::PageScroll(page, GameDataStore::playingLevel()));
}

void PageControl::Show() {
    // The slide may finish after this object is gone, so the callback holds a weak reference and
    // checks it. Taps are let through only once the view has arrived.
    WeakRef<PageControl> self(this);
    DOKill(transform());
    DOLocalMoveX(transform(), 0, kSlide)->OnComplete([self] {
        if (PageControl* p = self.Get()) p->SetFreezed(false);
    });
}

// Taps are blocked before the slide begins. This view parks to the right, at +1180, and the
// package list to the left, at -1180.
void PageControl::Hide() {
    SetFreezed(true);
    DOKill(transform());
    DOLocalMoveX(transform(), kAway, kSlide);
}

void PageControl::SetFreezed(bool on) {
    freezed = on;
    for (LevelButton* b : btnList) b->freezed = on;
}

void PageControl::LeftPage() {
    ChangePage(page - 1);
}

void PageControl::RightPage() {
    ChangePage(page + 1);
}

// ---------------------------------------------------------------- package button

void PageButton::Init(int p) {
    const int current = GameDataStore::level();
    const int levels = GameData::GetLevelCount();
    page = p;
    isUpdated();
    if (pageTitle) pageTitle->SetText(levelselect::PackageTitle(p, levels));
    levelselect::Progress progress = levelselect::PackageProgress(p, current, levels);
    if (lockimg) lockimg->SetActive(progress.locked);
    if (jinduBar) jinduBar->SetActive(!progress.locked);
    if (jindu) jindu->gameObject()->SetActive(!progress.locked);
    // The lock has a flag of its own, because PageParent::SetFreezed clears the other one on every
    // button after a slide and would otherwise open locked packages.
    freezed2 = progress.locked;
    if (progress.locked) return;
    if (jinduvalue) jinduvalue->SetFillAmount(progress.fill);
    if (jindu) jindu->SetText(levelselect::ProgressText(progress));
}

void PageButton::isUpdated() {
    if (updateTag) updateTag->SetActive(MPrefs::GetInt(UpdatePageKey(page)) == 1);
}

// Opening a package clears its update tag for good, as the 0 is stored in the preferences. The
// page is filled before it slides in, with 1 taken off because ChangePage counts from 0.
void PageButton::OnClick() {
    if (freezed || freezed2) return;
    AudioManager::Click();
    MPrefs::SetInt(UpdatePageKey(page), 0);
    isUpdated();
    if (pageControl) {
        pageControl->ChangePage(page - 1);
        pageControl->Show();
    }
    if (pageParent) pageParent->Hide();
}

// ---------------------------------------------------------------- package view


void PageParent::Awake() {
    engine::ClaimSingleton(single, this, engine::SingletonRule::NewestWins);
    levelcount = GameData::GetLevelCount();
    totalpage = levelselect::PackageCount(levelcount);
}

void PageParent::OnDestroy() {
    engine::ReleaseSingleton(single, this);
}

void PageParent::Start() {
    Init();
}

// Relies on Awake having set the package total. Each button gets both views here, since its
// OnClick needs them to swap the two.
void PageParent::Init() {
    if (!pagebtn || !content) return;
    for (int p = 1; p <= totalpage; p++) {
        GameObject* go = Instantiate(pagebtn, content);
        auto* b = go ? go->GetComponent<PageButton>() : nullptr;
        if (!b) continue;
        b->pageControl = pageControl;
        b->pageParent = this;
        pageList.push_back(b);
        b->Init(p);
    }
    SetVertical(scroll, levelselect::PackageScroll(GameDataStore::playingLevel(), totalpage));
}

void PageParent::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) Back();
}

void PageParent::Show() {
    if (title_Level) title_Level->SetActive(false);
    if (title_Package) title_Package->SetActive(true);
    WeakRef<PageParent> self(this);
    DOKill(transform());
    // The state turns to "package" only when the slide ends. Back pressed during it therefore runs
    // Show again instead of leaving the scene.
    DOLocalMoveX(transform(), 0, kSlide)->OnComplete([self] {
        if (PageParent* p = self.Get()) {
            p->SetFreezed(false);
            p->state = "package";
        }
    });
}

void PageParent::Hide() {
    SetFreezed(true);
    DOKill(transform());
    DOLocalMoveX(transform(), -kAway, kSlide);
    state = "level";
    if (title_Level) title_Level->SetActive(true);
    if (title_Package) title_Package->SetActive(false);
}

void PageParent::SetFreezed(bool on) {
    for (PageButton* b : pageList) b->freezed = on;
}

// Reached from the Escape key as well. From a package's page it returns to the list, and from the
// list it leaves for the previous scene.
void PageParent::Back() {
    AudioManager::Click();
    if (state == "package") {
        CutAnim::Go(previousScene);
        return;
    }
    Show();
    if (pageControl) pageControl->Hide();
}

}  // namespace emblemix
