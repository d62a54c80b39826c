/*
 * Drives the level screen from set-up to the next level. Start lays the rows out and begins
 * InitLevelRoutine, which reads the level's row, deals the board and lays a matching save over it.
 * Letters then arrive through TakeInto or takeValue, and both end in panduan, which judges the
 * answer once every slot is full. A win stores the progress and leads through Success to the
 * complete panel, and NextLevel goes on to a level reset, the daily panel or home. The state
 * fields are shared with the boost buttons and panels, so they must be right before onResetLevel
 * tells the buttons to redraw.
 */
#include "game/play/GameControl.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/core/Utf8.h"
#include "engine/res/Paths.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/store/Prefs.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/ui/ScreenFit.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/ADController.h"
#include "game/ads/AdRules.h"
#include "game/analytics/AttributionReport.h"
#include "game/analytics/FlurryMsg.h"
#include "game/analytics/SocialEvent.h"
#include "game/boot/CSVReader.h"
#include "game/boot/ConfigSave.h"
#include "game/profile/GameCommon.h"
#include "game/boot/GameData.h"
#include "game/boot/LevelRecords.h"
#include "game/profile/MPrefs.h"
#include "game/profile/PlayerKeyManager.h"
#include "game/profile/PlayerStats.h"
#include "game/promo/CrossPromotion.h"
#include "game/boot/SaveClass.h"
#include "game/boot/WebpResources.h"
#include "game/content/LevelUpdating.h"
#include "game/daily/DailyPanel.h"
#include "game/daily/DailySignIn.h"
#include "game/experiments/ExperimentCatalogue.h"
#include "game/i18n/LanguageService.h"
#include "game/play/KeyParent.h"
#include "game/play/Keybtn.h"
#include "game/missions/Missions.h"
#include "game/play/SpecialLevels.h"
#include "game/play/SuccessPanel.h"
#include "game/play/Tutorial.h"
#include "game/play/ValueLayout.h"
#include "game/play/ValueParent.h"
#include "game/play/Valuebtn.h"
#include "game/rewards/BoxAnim.h"
#include "game/rewards/BoxReward.h"
#include "game/rewards/CoinPanel.h"
#include "game/rewards/WacthAds.h"
#include "game/ui/Title.h"
#include "game/audio/AudioManager.h"
#include "game/curtain/CutAnim.h"
#include "game/panels/PanelManager.h"
#include "game/panels/PanelMask.h"

using namespace engine;

namespace emblemix {


namespace {

// Height over width of an upright 16:9 screen, the shape above which TallScreenOffsets starts to
// spread the rows.
constexpr float kSixteenByNine = 1.7777778f;
// Holds the seconds spent on an unfinished level, so the clock can go on after leaving. A win, a
// skip or a level reset deletes it.
constexpr const char* kSpendTime = "SpendTime";

// Free-coins video button: refreshes whether a video can be offered.
void RefreshVideoButton(GameObject* adbtn) {
    if (!adbtn || !adbtn->activeInHierarchy()) return;
    // The button's own component is preferred. The class-wide one is only a fallback and is tested
    // for destruction before use.
    if (auto* ads = adbtn->GetComponent<WacthAds>()) ads->AdBtnState();
    else if (engine::Optional(WacthAds::single) && !WacthAds::single->IsDestroyed()) WacthAds::single->AdBtnState();
}

bool Won() {
    return engine::Expected(ValueParent::single) && ValueParent::single->iscompleted;
}

// Can return null at either step, so callers test the result before they reorder it.
Transform* Grandparent(GameObject* go) {
    if (!go || !go->transform()->parent()) return nullptr;
    return go->transform()->parent()->parent();
}

// Adds to the present place, so a caller must first put the transform back at its home, as
// ResetLayout does.
void MoveUp(Transform* t, float by) {
    if (!t || by == 0) return;
    Vector3 p = t->localPosition();
    t->SetLocalPosition({p.x, p.y + by, p.z});
}

std::string Joined(const std::vector<std::string>& words) {
    std::string out;
    for (auto& w : words) out += w;
    return out;
}

}  // namespace

// ---------------------------------------------------------------- picture

Vector2 LogoPicture::FitSize(Vector2 size, float dw, float dh) {
    float w = size.x, h = size.y;
    // An empty picture gets no size, and the ratio below is spared a division by zero.
    if (w <= 0 || h <= 0) return {0, 0};
    // A shape wider than the box is limited by its width. In a box of 800 by 600, a picture of
    // 1600 by 400 is halved to 800 by 200.
    if (w / h > dw / dh && w > dw) {
        float s = dw / w;
        return {w * s, h * s};
    }
    // The remaining shapes are limited by height: in the same box 600 by 1200 becomes 300 by 600.
    // A picture that fits both ways keeps its size, as nothing is ever enlarged.
    if (h > dh) {
        float s = dh / h;
        return {w * s, h * s};
    }
    return {w, h};
}

void LogoPicture::SetLogoPicture(const std::string& picname) {
    if (!logo) return;
    auto sprite = WebpResources::GetSprite(picname);
    logo->SetSprite(sprite);
    // A missing picture switches the image off, and its old size stays until a sprite is found.
    logo->SetEnabled(sprite != nullptr);
    if (!sprite) return;
    Vector2 size = FitSize(sprite->size(), designWidth, designHeight);
    if (auto* rt = logo->rectTransform()) rt->SetSizeDelta(size);
}

// ---------------------------------------------------------------- texts

std::string GameControl::Localized(std::string_view key, std::string_view fallback) {
    return Language::LanguageService::Localized(key, fallback);
}

std::string GameControl::LevelTitleText(int level) {
    return Title::LevelText(level);
}

const char* GameControl::VoiceFor(float seconds) {
    // The bounds belong to the better word: exactly 40 s is still excellent and exactly 100 s
    // still great.
    if (seconds <= 40) return "excellent";
    if (seconds <= 100) return "great";
    return "good";
}

int GameControl::bonus() {
    return GameCommon::bonus();
}
int GameControl::totalcoin() {
    return GameCommon::totalCoin();
}

// Returns a copy, empty when there is no keyboard, so callers can loop without a test and cannot
// change the keyboard's own list.
std::vector<Keybtn*> GameControl::keybtn() const {
    return engine::Expected(KeyParent::single) ? KeyParent::single->keybtnList : std::vector<Keybtn*>{};
}
std::vector<Valuebtn*> GameControl::valuebtn() const {
    return engine::Expected(ValueParent::single) ? ValueParent::single->valueList : std::vector<Valuebtn*>{};
}
// Gives 0 when there is no answer row, which looks the same as the cursor on the first slot.
int GameControl::nowbtn() const {
    return engine::Expected(ValueParent::single) ? ValueParent::single->nowIndex : 0;
}

// ---------------------------------------------------------------- lifecycle

void GameControl::Awake() {
    engine::ClaimSingleton(single, this, engine::SingletonRule::NewestWins);
    // Read before Start, where RefreshPaths builds the level's file names from it.
    state.lang = MPrefs::GetLanguage();
    PicturesAhead(GameData::playingLevel());
}

void GameControl::PicturesAhead(int level) {
    // The table's own names, without the level's corrections (looking those up stats and may
    // parse the pull's files): a corrected picture is simply decoded when it is asked for.
    if (level < 1 || static_cast<size_t>(level) > CSVReader::LeveldataList->size()) return;
    // Levels count from 1 and the table's rows from 0, so level 1 is row 0.
    const Leveldata& row = CSVReader::LeveldataList[static_cast<size_t>(level - 1)];
    // The first of the two is shown during play and the other on the complete panel, so they are
    // asked for in the order they are needed.
    WebpResources::DecodeAhead(row.picName2);
    WebpResources::DecodeAhead(row.picName1);
}

void GameControl::OnDestroy() {
    engine::ReleaseSingleton(single, this);
}

void GameControl::Start() {
    if (widgets.fuzhu) widgets.fuzhu->SetActive(GameData::TestMode);
    HideCoinPanel();
    if (tutorial::Step() >= 0)
        if (Transform* g = Grandparent(widgets.coinpanel)) g->SetSiblingIndex(1);
    ResetLayout();
    InitGame();
    CheckRate();
    StartTimer();
}

void GameControl::OnApplicationFocus(bool hasFocus) {
    // Losing the focus may be the last chance to store the time before the app is closed.
    if (!hasFocus) StoreSpendTime();
}

void GameControl::Update() {
    // The window changed shape: lay the rows out for the new one at once.
    // ... or a banner came, went or changed its height: lay the rows out above it.
    if (layoutVersion_ != Screen::sizeVersion() || layoutBanner_ != ShownBannerHeight()) ResetLayout();
    // While the complete panel is up, neither the test key nor typing may reach the board behind
    // it. The layout check stands above this so that a resize still works then.
    if (widgets.successpanel && widgets.successpanel->activeInHierarchy()) return;
    if (GameData::TestMode && Input::GetKeyDown(KeyCode::Space)) Cheat();
    if (Input::GetKeyDown(KeyCode::Escape) && tutorial::Step() < 0 && state.escape && !Won())
        Log::Info("back key: the panel manager handles it");
    HandleTyping();
}

// ---------------------------------------------------------------- layout

Vector2 GameControl::TallScreenOffsets(float r) {
    // Written as a negated comparison, so a ratio that is not a number also gives no offset.
    if (!(r > kSixteenByNine)) return {0, 0};
    // Each third above 16:9 is worth 150 units. A 1080 by 2340 screen has a ratio of 2.1667, which
    // gives 175 for the answer rows and 58.3 for the keyboard rows.
    float a = (r - kSixteenByNine) / 0.33333337f * 150.0f;
    return {a, a / 3.0f};
}

int GameControl::ShownBannerHeight() {
    return ADController::instance && !ADController::instance->IsDestroyed()
               ? ADController::instance->ShownBannerHeight()
               : 0;
}

float GameControl::BannerLift(float bannerUnits, float plateBottom) {
    // A small gap keeps the plate's soft edge off the strip.
    constexpr float kGap = 12;
    // A banner of 150 units with the plate's bottom at 100 needs a lift of 62; with the bottom at
    // 200 the plate is already clear and the lift is 0.
    return std::max(0.0f, bannerUnits + kGap - plateBottom);
}

float GameControl::WideScale(Vector2 canvas) {
    // The smaller ratio wins below, so the design area fits both ways. A canvas without a size
    // gives 1, because ResetLayout divides by this scale.
    if (!(canvas.x > 0) || !(canvas.y > 0)) return 1;
    return std::min(canvas.y / kWideHeight, canvas.x / kWideWidth);
}

void GameControl::ResetLayout() {
    // Both values are stored before the early return, so Update does not ask for a new layout on
    // every frame while the window has no size.
    layoutVersion_ = Screen::sizeVersion();
    layoutBanner_ = ShownBannerHeight();
    if (Screen::width() <= 0 || Screen::height() <= 0) return;
    // The shape first: the rows' own places or the wide ones, and the box they sit in.
    bool wide = WideWindow(Screen::width(), Screen::height());
    // The rows change places only when the window turns from narrow to wide or back; a resize
    // within one shape keeps them.
    if (wide != wide_) {
        wide_ = wide;
        for (const Settings::Shape& shape : settings.shapes) {
            if (wide) {
                layout::Reposition(transform(), shape.wide);
            } else {
                std::vector<layout::Row> own = layout::RowsAt(shape.built, shape.wide);
                layout::Reposition(transform(), own);
            }
        }
        // The recorded homes belong to the other shape. Clearing them makes the step below record
        // the new places before any lift is added.
        layoutHome_.clear();
    }
    float boxScale = 1;
    if (auto* box = dynamic_cast<RectTransform*>(transform())) {
        const Canvas* canvas = Canvas::RootOf(box);
        float unit = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
        // Pixels divided by the canvas scale give canvas units: 1920 pixels at a scale of 1.5 are
        // 1280 units.
        Vector2 room{static_cast<float>(Screen::width()) / unit, static_cast<float>(Screen::height()) / unit};
        if (wide) {
            boxScale = WideScale(room);
            box->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            box->SetAnchoredPosition({0, 0});
            // The box is shown enlarged by boxScale, so its own size is divided by it first. A
            // room 1600 wide at a scale of 1.25 needs a box of 1280, which then covers the 1600
            // again.
            box->SetSizeDelta(room / boxScale);
        } else {
            box->StretchToParent();
        }
        box->SetLocalScale({boxScale, boxScale, 1});
    }
    float r = static_cast<float>(Screen::height()) / static_cast<float>(Screen::width());
    Vector2 off = TallScreenOffsets(r);
    // Every move starts from the scene's own place, so the layout can be done again on
    // every resize without piling the rows up.
    // A rect's place is kept as its anchored position: its local position changes with the
    // window's shape.
    auto place = [](Transform* t) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        return rt ? Vector3{rt->anchoredPosition().x, rt->anchoredPosition().y, 0} : t->localPosition();
    };
    // Recorded only on the first layout and after a change of shape. Doing it on later passes
    // would take lifted rows for their homes.
    if (layoutHome_.empty()) {
        for (Transform* t :
             {widgets.KeysTrans, widgets.BtnsTrans, widgets.PanelTrans, widgets.valueTrans,
              widgets.vPanleTrans, widgets.adbtn ? widgets.adbtn->transform()->parent() : nullptr,
              widgets.PicsTrans})
            if (t) layoutHome_.push_back({t, place(t)});
    }
    // The banner strip along the bottom: the rows from the keyboard to the answer rise until
    // the keyboard's plate clears it, and the picture rises with them into the room under
    // the top bar (at most kPictureRoom), so the answer's tip line keeps off the picture.
    float lift = 0;
    if (layoutBanner_ > 0 && widgets.KeysTrans) {
        const Canvas* canvas = Canvas::RootOf(widgets.KeysTrans);
        float scale = canvas ? canvas->scaleFactor() : 1;
        float plateBottom = 0;
        // Measured from the recorded home, not the present place, which may still hold the last
        // lift. A home at 300 with a plate 400 high puts the lower edge at 100.
        for (auto& [t, home] : layoutHome_)
            if (t == widgets.KeysTrans) plateBottom = home.y;
        if (Transform* plate = widgets.KeysTrans->Find("KeyPlate"))
            if (auto* rt = dynamic_cast<RectTransform*>(plate)) plateBottom -= rt->sizeDelta().y / 2;
        // The banner's height is in pixels, while the rows sit inside a scaled box on a scaled
        // canvas. At scales of 1.5 and 1.2, 180 pixels are 100 of the rows' units.
        if (scale > 0) lift = BannerLift(layoutBanner_ / (scale * boxScale), plateBottom);
        Log::Infof("the banner (", layoutBanner_, " px) lifts the rows by ", lift);
    }
    rowsLift_ = lift;
    constexpr float kPictureRoom = 110;
    // A shake still running would go on moving the keyboard around its old place, so it ends
    // before the rows are set.
    if (nudge_) nudge_->Kill();
    nudge_ = {};
    Transform* adParent = widgets.adbtn ? widgets.adbtn->transform()->parent() : nullptr;
    for (auto& [t, home] : layoutHome_) {
        // On the 1080 by 2340 screen without a banner, the keyboard and boost rows rise 58.3, the
        // answer rows 175 and the video button's parent 122.5. The last two tests replace the
        // value instead of adding to it, so a banner does not lift the video button.
        float up = off.y + lift;
        if (t == widgets.valueTrans || t == widgets.vPanleTrans) up = off.x + lift;
        if (t == adParent) up = 0.7f * off.x;
        // Beside the rows (a wide window) the picture has room of its own and stays.
        if (t == widgets.PicsTrans) up = wide ? 0 : std::min(lift, kPictureRoom);
        if (auto* rt = dynamic_cast<RectTransform*>(t))
            rt->SetAnchoredPosition({home.x, home.y});
        else
            t->SetLocalPosition(home);
        MoveUp(t, up);
    }
    // Must come after the moves, because it measures the gap between the keyboard and the boost
    // row where they now stand.
    FitKeyboard();
    // The letters of a special level cannot all be taken back at once; while the tutorial
    // guides the first two levels the button would only distract.
    if (widgets.resetBtn)
        widgets.resetBtn->SetActive(!GameCommon::isSpcialLevel() &&
                                    !(tutorial::Step() >= 0 && state.level <= 2));
}

void GameControl::FitKeyboard() {
    FitKeyboardBelow(widgets.KeysTrans, widgets.hintBtn);
}

void GameControl::FitKeyboardBelow(Transform* keys, Transform* boost) {
    // A three-row keyboard (13 tiles and more) is taller than the two-row one the rows were
    // laid out for: it shrinks until its top row stays clear of the boost row's price tags.
    if (!keys || !KeyParent::single || !boost) return;
    // The highest tile edge above the keyboard's origin, in the keyboard's own units. Without
    // tiles it stays 0 and the scale stays 1.
    float top = 0;
    for (Keybtn* k : KeyParent::single->keybtnList)
        if (k) top = std::max(top, k->position.y + Keybtn::kSize / 2);
    Transform* tag = boost->Find("coin");
    auto* tagRect = tag ? dynamic_cast<RectTransform*>(tag) : nullptr;
    float scale = 1;
    if (tagRect && top > 0) {
        Vector2 corners[4];
        tagRect->GetWorldCorners(corners);
        constexpr float kClearance = 8;
        // In the keyboard's parent's units: the level screen's box is shown larger on a wide window.
        float parentScale = keys->parent() ? keys->parent()->lossyScale().y : 1;
        // The gap runs from the keyboard's origin, which its own scale does not move. Calling this
        // again therefore gives the same scale instead of shrinking the keyboard further.
        float room = (corners[0].y - kClearance - keys->position().y) / (parentScale > 0 ? parentScale : 1);
        // A room of 270 under a top of 300 gives 0.9. The scale stops at 0.6 even when the tiles
        // would need less.
        if (room < top) scale = std::clamp(room / top, 0.6f, 1.0f);
    }
    keys->SetLocalScale({scale, scale, 1});
}

// This also undoes the shrinking of a three-row keyboard, so FitKeyboard has to run again before
// such a keyboard is clear of the boosts.
void GameControl::ResetLayoutScale() {
    for (Transform* t : {widgets.PicsTrans, widgets.KeysTrans, widgets.PanelTrans, widgets.BtnsTrans,
                         widgets.valueTrans, widgets.vPanleTrans})
        if (t) t->SetLocalScale(Vector3::one());
    if (widgets.adbtn && widgets.adbtn->transform()->parent())
        widgets.adbtn->transform()->parent()->SetLocalScale(Vector3::one());
}

// ---------------------------------------------------------------- level set-up

void GameControl::RefreshPaths() {
    std::string data = Paths::persistentDataPath().string();
    int playing = GameData::playingLevel();
    // Language and level are both in the name, so the same level number in two languages does not
    // share a file: English and 7 end in save-English7.save.
    savepath = data + "/save-" + state.lang + std::to_string(playing) + ".save";
    // CheckRate uses this path as a settings key; no file is opened under it here.
    ratepath = data + "/" + state.lang + std::to_string(playing) + ".r";
    // The older save format: a marker key and a file of its own, both dropped when found.
    MPrefs::DeleteKey("saveFile-" + std::to_string(playing) + state.lang);
    // The calls with an error code do not throw, so an old file that cannot be removed does not
    // stop the level from starting.
    std::error_code ec;
    if (std::filesystem::exists(savepath, ec)) std::filesystem::remove(savepath, ec);
}

void GameControl::InitGame() {
    RefreshPaths();
    StartCoroutine(InitLevelRoutine());
}

Routine GameControl::InitLevelRoutine() {
    // Sets state.level, which the title and the end-of-levels test below depend on.
    InitData();
    UpdateTitle();
    // Waiting out the frame gives the buttons' Start a chance to subscribe before InitLevel
    // invokes onResetLevel.
    co_await WaitForEndOfFrame();
    if (GameData::GetLevelCount() < state.level) {
        ShowEndOfContent();
        co_return;
    }
    InitLevel();
    Log::Infof("Level :", state.level);
}

void GameControl::InitData() {
    state.level = GameData::playingLevel();
    levelupdating::RemoveLevel(state.level);
    // On the first two levels the video button stays hidden while the tutorial runs.
    ShowVideoButton(!(state.level <= 2 && tutorial::Step() >= 0));
}

void GameControl::ShowVideoButton(bool levelAllows) {
    if (!widgets.adbtn) return;
    // A button that can never play a video would only spin: it shows once videos can load.
    bool show = levelAllows && rewardedvideo::VideosAvailable() && HasLevelInRange();
    widgets.adbtn->SetActive(show);
    // Comes after the SetActive call, because RefreshVideoButton skips a button that is not
    // active.
    if (show) RefreshVideoButton(widgets.adbtn);
}

bool GameControl::HasLevelInRange() const {
    return state.level >= 1 && state.level <= GameData::GetLevelCount();
}

bool GameControl::HasLevel() const {
    // A valid number alone is not enough: leng is counted when ReadRow succeeds and zeroed at the
    // end of the levels, so this also says whether there is an answer to play for.
    return HasLevelInRange() && state.leng > 0;
}

void GameControl::ShowEndOfContent() {
    // Past the last level nothing is played: no answer, no boosts, no clock, no save.
    state.key.clear();
    state.answer.clear();
    state.phase.clear();
    // A length of zero makes HasLevel false, and that one test shuts off typing, the boosts,
    // saving and the clock.
    state.leng = 0;
    state.count = 0;
    state.usedTime = 0;
    placed_.clear();
    SetPlayAreaShown(false);
    if (widgets.Qtext) widgets.Qtext->SetText(Localized("ComingSoon", "More levels coming soon!"));
    // The highest level is the next one to solve, so 501 reached out of 500 means 500 solved. The
    // clamp keeps the number sensible when the list is shorter than the player's progress.
    int solved = std::clamp(GameData::level() - 1, 0, GameData::GetLevelCount());
    if (widgets.endText) widgets.endText->SetText(SolvedText(solved));
    Log::Infof("end of the levels : ", solved, " solved");
}

std::string GameControl::SolvedText(int solved) {
    std::string format = solved == 1 ? Localized("EndSolvedOne", "You solved {0} level.")
                                     : Localized("EndSolved", "You solved {0} levels.");
    auto at = format.find("{0}");
    // Only the first placeholder is filled, and a translation without one is returned as it
    // stands.
    return at == std::string::npos ? format : format.replace(at, 3, std::to_string(solved));
}

void GameControl::SetPlayAreaShown(bool on) {
    for (Transform* t : {widgets.BtnsTrans, widgets.KeysTrans, widgets.vPanleTrans, widgets.PicsTrans})
        if (t) t->gameObject()->SetActive(on);
    // Only hiding is done here. Whether the video button and the tip come back is decided by
    // ShowVideoButton and the tip button's reset.
    if (!on && widgets.adbtn) widgets.adbtn->SetActive(false);
    if (!on && widgets.Qttext) widgets.Qttext->gameObject()->SetActive(false);
    if (widgets.endScreen) widgets.endScreen->SetActive(!on);
    if (on && widgets.Qtext) widgets.Qtext->SetText("");
}

bool GameControl::ReadRow() {
    int rows = GameData::GetLevelCount();
    if (state.level < 1 || state.level > rows) {
        Log::Errorf("GameControl: there is no level ", state.level, " among the ", rows, " of the language");
        return false;
    }
    LevelRecord row = LevelRecords::Get(state.level);
    // Both refusals come before anything in state is written, and the callers stop the set-up when
    // they get false.
    if (!row.playable()) {
        Log::Errorf("GameControl: level ", state.level, " of ", state.lang, " cannot be played");
        return false;
    }
    state.key = row.keylist;
    if (widgets.logo) widgets.logo->SetLogoPicture(row.picName2);
    if (engine::Expected(SuccessPanel::single)) SuccessPanel::single->SetPicture(row.picName1, row.realWord);
    Log::Info(row.logoWord);
    phrase_ = row.logoWord;
    // phrase_ keeps the words apart for the answer row, while the answer joins them: ICE and CREAM
    // give ICECREAM and a leng of 8.
    state.phase = PhraseLayout::SplitWords(row.logoWord);
    state.answer = Joined(state.phase);
    state.leng = static_cast<int>(ConfigSave::CharCount(state.answer));
    if (widgets.Qtext) widgets.Qtext->SetText("");
    return true;
}

void GameControl::InitLevel() {
    // Hidden first; the button's own reset, run by onResetLevel below, shows it again when the
    // level has a tip.
    if (widgets.tipBtn) widgets.tipBtn->gameObject()->SetActive(false);
    SetPlayAreaShown(true);
    if (!ReadRow()) return;
    SetUpBoard();
    // Needs a dealt board to lay the save on, and must precede onResetLevel: the buttons then read
    // hadCleared and showhint, which the save restores.
    CoverBySaveObj();
    onResetLevel->Invoke();
    ResetNowbtn();
    if (GameCommon::isSpcialLevel()) SpecialAnim();
}

void GameControl::SetUpBoard() {
    // The recorded slots belong to the board before this one and would mislead TakeBackLast.
    placed_.clear();
    SaveClass::Init();
    // The answer goes into the new save record here and the key while the tiles are dealt; a later
    // start compares both with the level through MatchesLevel.
    ConfigSave::SetAnswer(state.answer);
    // The keyboard records the key in the order it deals the tiles.
    if (engine::Expected(KeyParent::single)) KeyParent::single->Init(state.key);
    if (engine::Expected(ValueParent::single))
        ValueParent::single->Init(phrase_);
    // Done again here because the number of tiles, and so of keyboard rows, is known only now.
    FitKeyboard();
}

void GameControl::CoverBySaveObj() {
    if (!SaveClass::GetSaveData() || !SaveClass::saveobj) return;
    const ConfigSave& record = *SaveClass::saveobj;
    Log::Infof("length : ", ConfigSave::CharCount(record.keys));
    // A save made for another answer or key would put its letters into the wrong slots, so it is
    // dropped and the board is dealt again.
    if (!record.MatchesLevel(state.answer, state.key)) {
        ClearSave();
        Log::Infof("level ", state.level, " changed since it was saved: starting afresh");
        SetUpBoard();
        return;
    }
    if (engine::Expected(KeyParent::single)) KeyParent::single->CoverBySaveObj();
    if (engine::Expected(ValueParent::single)) ValueParent::single->CoverBySaveObj(*SaveClass::saveobj);
    state.hadCleared = SaveClass::saveobj->delebtn_state;
    // A bought tip comes back with the level (the tip button shows it when it resets).
    state.showhint = SaveClass::saveobj->tip_shown;
    // The saved row may already be full, so it is judged once here. With a slot still empty, this
    // only brings state.count up to date.
    panduan(true, false, 0);
}

void GameControl::UpdateTitle() {
    // Past the last level there is no level to name: the end screen says how far the player got.
    int shown = state.level > GameData::GetLevelCount() ? 0 : state.level;
    if (engine::Optional(Title::instance))
        Title::instance->UpdateTitle(shown);
    else if (widgets.levelTitle)
        widgets.levelTitle->SetText(shown > 0 ? LevelTitleText(shown) : std::string());
}

void GameControl::ResetLevel() {
    // The playing level may have changed since the last set-up, and CheckRate needs the path of
    // the new one.
    RefreshPaths();
    Log::Info(savepath);
    if (widgets.salute) widgets.salute->Stop(true);
    StartCoroutine(ResetLevelRoutine());
    HideCoinPanel();
}

Routine GameControl::ResetLevelRoutine() {
    if (engine::Expected(ValueParent::single)) ValueParent::single->iscompleted = false;
    co_await WaitForSeconds(0.3f);
    isGetBonus = false;
    if (engine::Expected(ValueParent::single)) ValueParent::single->Reset();
    // A reset starts from an empty board: the save is dropped and, unlike in InitLevel, nothing is
    // laid over the new tiles.
    ClearSave();
    Resources::UnloadUnusedAssets();
    co_await WaitForSeconds(0.2f);
    // A first guess by number alone; InitData decides again below and takes the tutorial into
    // account.
    ShowVideoButton(GameData::playingLevel() >= 3);
    if (engine::Expected(KeyParent::single)) KeyParent::single->Reset();
    co_await WaitForSeconds(0.25f);
    InitData();
    if (GameData::GetLevelCount() < state.level) {
        UpdateTitle();
        ShowEndOfContent();
        co_return;
    }
    SetPlayAreaShown(true);
    if (!ReadRow()) co_return;
    if (widgets.tipBtn) widgets.tipBtn->gameObject()->SetActive(false);
    state.count = 0;
    state.usedTime = 0;
    CheckRate();
    SetUpBoard();
    Log::Infof("Level :", state.level);
    co_await NextFrame();
    UpdateTitle();
    // Must happen before StartTimer below, or the new clock would begin with the seconds stored
    // for the level before.
    MPrefs::DeleteKey(kSpendTime);
    if (engine::Expected(CoinPanel::single) && CoinPanel::single->button) CoinPanel::single->button->SetInteractable(true);
    if (widgets.hintBtn) {
        widgets.hintBtn->gameObject()->SetActive(true);
        widgets.hintBtn->SetLocalScale(Vector3::one());
    }
    ResetNowbtn();
    // Cleared before onResetLevel fires, because the buttons read these flags for their tint,
    // their sprite and the tip's text.
    state.hadCleared = state.showhint = state.hasPassClick = false;
    // A restart from the pause panel held the level paused until it was set up again.
    SetPause(false);
    onResetLevel->Invoke();
    // The clock ends itself on a win, so each set-up needs a new one.
    StartTimer();
    tutorial::CheckAfterSetUp(state.level);
    if (GameCommon::isSpcialLevel()) SpecialAnim();
}

// ---------------------------------------------------------------- play

void GameControl::TakeInto(int from, const std::string& value) {
    if (!engine::Expected(ValueParent::single)) return;
    // Noted before the letter goes in, since the cursor moves on afterwards and TakeBackLast needs
    // the slot that was filled.
    placed_.push_back(ValueParent::single->nowIndex);
    ValueParent::single->TakeInto(from, value);
    ResetNowbtn();
    // Saved before the check, because a win in panduan clears the save. The other way round, a
    // save would be written after the win had moved state.level on.
    SaveGame();
    panduan(true, false, 0);
}

void GameControl::TakeOut(int from) {
    if (engine::Expected(KeyParent::single)) KeyParent::single->TakeOut(from);
}

// Judges the answer row. Until every slot is filled it only updates state.count. The flags say
// whether a win may earn the bonus and whether it comes from a skip; delay is the wait before the
// complete panel or, for a skip, the next level.
void GameControl::panduan(bool isgetbonus, bool skip, float delay) {
    ValueParent* vp = engine::Expected(ValueParent::single);
    if (!vp || !HasLevel()) return;
    state.count = vp->count();
    if (state.count != vp->Length) return;
    bool win = isWin();
    Log::Infof("isWin : ", win ? "True" : "False");
    if (win) {
        {
            // The save marker, the bonus count, the playing and the highest level change
            // together or not at all: a kill between them paid the bonus twice.
            PrefsTransaction solve;
            // A first solve of the level, not a skip, counts in the player's solve times.
            if (!skip && state.level >= GameData::level())
                playerstats::RecordSolve(static_cast<int>(state.usedTime + 0.5f));
            ClearSave();
            vp->WangChengAnim(0.25f);
            // Only a level at the front of the player's progress earns the bonus: with 12 as the
            // highest, solving 12 pays and replaying 5 does not. The comparison is made before
            // Success raises the highest level.
            Success(isgetbonus && state.level >= GameData::level(), skip, delay);
        }
        // The missions' records are files of their own: written once the solve is stored, a
        // kill in between loses this solve's mission progress instead of counting it twice.
        missions::TriggerMission("LevelPass");
    } else {
        vp->CuoWuAnim(0.25f);
        Log::Info(" not right !!");
        FlurryMsg::OnAnswerWrong(state.lang, state.level);
        AudioManager::Play("fail");
    }
}

bool GameControl::isWin() {
    ValueParent* vp = engine::Expected(ValueParent::single);
    // A full row is not yet a win: isCompleted must also accept the letters.
    if (!vp || vp->count() != vp->Length || !vp->isCompleted()) return false;
    // Drops the stored time, so the next level cannot inherit it. Without a stored time the clock
    // is left to end by itself at its next tick, once Won() holds.
    if (MPrefs::HasKey(kSpendTime)) {
        MPrefs::DeleteKey(kSpendTime);
        if (timer_) StopCoroutine(timer_);
        timer_ = {};
    }
    return true;
}

void GameControl::Success(bool isgetbonus, bool skip, float delay) {
    // Progress moves only from a level that exists.
    if (!HasLevel()) return;
    Log::Infof("skip : ", skip ? "True" : "False", " delay : ", delay, " tutorial step : ", tutorial::Step());
    // The bonus is tested first: it counts the solve and opens the panel with a reward. A skip
    // goes straight to the next level without a panel, and a replay gets the panel without a
    // reward.
    if (isgetbonus) {
        GetBonus();
        // The solved number is passed now, because state.level is raised below while the coroutine
        // is still waiting.
        StartCoroutine(SuccessIn(state.level, true, delay));
    } else if (skip) {
        Invoke([this] { NextLevel(); }, delay);
    } else {
        StartCoroutine(SuccessIn(state.level, false, delay));
    }
    if (Transform* g = Grandparent(widgets.coinpanel)) g->SetAsLastSibling();
    ClearSave();
    // The reports name the level just solved, so they stand before the number is raised.
    FlurryMsg::OnLevelPass(state.lang, state.level);
    AttributionReport::ReportWinCount(state.level);
    adrules::ReportInterAdLevelPass(state.level);
    SocialEvent::Report_AchievedLevel(state.level);
    OneTimeBonusTest::Report_LevelPass(state.level);

    state.level += 1;
    // The playing level moves on every time, but the highest only when it is passed: replaying 5
    // with 12 as the highest leads to 6 and leaves 12 alone.
    GameData::SetPlayingLevel(state.level);
    if (state.level > GameData::level()) MPrefs::SetInt(state.lang + "Level", state.level);
    Log::Infof("level : ", state.level, " highest : ", GameData::level());
    // The complete panel shows for a while: the next level's pictures are ready when it goes.
    PicturesAhead(state.level);
}

void GameControl::GetBonus() {
    isGetBonus = true;
    int bonus = GameCommon::bonus() + 1;
    MPrefs::SetInt(PlayerKeyManager::BONUS_COUNT, bonus);
    // This solve earns the coin box: it is owed from now on, whatever happens to the chest.
    int per = CostTest::GetBoxRewardPer();
    // With a box every 5 solves, the ninth owes nothing and the tenth owes one. The test for more
    // than 0 also keeps the remainder from dividing by zero.
    if (per > 0 && bonus % per == 0) boxreward::Owe(CostTest::GetBoxRewardCount());
}

void GameControl::ClearBonus_Test() {
    MPrefs::SetInt(PlayerKeyManager::BONUS_COUNT, 0);
}

void GameControl::SaveGame() {
    if (!HasLevel()) return;
    // The answer check follows a save; nothing of the save may stand in its way.
    try {
        SaveClass::Save();
    } catch (const std::exception& e) {
        Log::Errorf("SaveGame: ", e.what());
    }
}
void GameControl::ClearSave() {
    SaveClass::ClearSaveData();
}

void GameControl::ResetNowbtn() {
    if (engine::Expected(ValueParent::single)) ValueParent::single->ResetNowbtn();
}

void GameControl::OnResetClick() {
    AudioManager::Click();
    Reset();
}

void GameControl::Reset() {
    if (Won() || state.pause_ || GameCommon::isSpcialLevel() || !HasLevel()) return;
    // A waiting tutorial step allows only its own taps.
    if (tutorial::Current() != tutorial::Guide::Free) return;
    ValueParent* vp = engine::Expected(ValueParent::single);
    if (!vp) return;
    Log::Infof("pause : ", state.pause_ ? "True" : "False", " win : ", Won() ? "True" : "False",
               " slots : ", vp->valueList.size());
    // One slot that throws must not leave the others filled. The first exception is kept and
    // thrown again only after the order list and the cursor have been put right.
    std::exception_ptr failure;
    for (Valuebtn* slot : vp->valueList) {
        try {
            // Slots marked isHint keep their letter, so a reset does not take away what a reveal
            // gave.
            if (slot && slot->gameObject()->activeInHierarchy() && slot->isActive && !slot->isHint &&
                slot->IsFilled())
                slot->OnPointerDown();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    placed_.clear();
    ResetNowbtn();
    if (failure) std::rethrow_exception(failure);
}

// ---------------------------------------------------------------- desktop typing

void GameControl::HandleTyping() {
    // A tutorial step lets through only the keys that act as the taps it allows.
    if (Won() || state.pause_ || !HasLevel()) return;
    // With a panel open, typing must not change the board behind it.
    if (engine::Expected(PanelManager::single) && PanelManager::single->activePanel) return;
    // In test mode digits go to the level-number field and are cut out of the text, so they do not
    // count as unknown keys.
    std::string typed = GameData::TestMode ? TakeTypedDigits(Input::inputString()) : Input::inputString();
    // A frame without typed text counts as fully known, so an idle keyboard does not shake.
    bool unknown = !TypeText(typed);
    if (Input::GetKeyDown(KeyCode::Backspace)) TakeBackLast();
    // Delete takes back every letter, as the answer row's reset button does.
    if (Input::GetKeyDown(KeyCode::Delete)) Reset();
    // While a step waits, a key it does not allow is ignored like a tap it does not allow.
    if (unknown && tutorial::Current() == tutorial::Guide::Free) NudgeKeyboard();
}

void GameControl::NudgeKeyboard() {
    // A key that is on no tile still answers, so the player knows it was read.
    state.nudges++;
    Log::Info("typed a key that is not on the keyboard");
    // A shake in progress is not restarted, since a second one would start from a shifted place.
    // The counter above still rises.
    if (!widgets.KeysTrans || (nudge_ && nudge_->IsPlaying())) return;
    nudge_ = DOShakePosition(widgets.KeysTrans, 0.25f, Vector3{14, 0, 0}, 18, 0);
}

bool GameControl::TypeLetter(std::string_view c) {
    return engine::Expected(KeyParent::single) && KeyParent::single->TypeLetter(c);
}

bool GameControl::TypeText(std::string_view text) {
    bool all = true;
    // Goes through whole characters, so a letter made of several bytes stays one key. It does not
    // stop at a failure: with A and B on free tiles, A1B types both and returns false.
    for (const std::string& c : engine::Utf8::Graphemes(text)) {
        bool letter = engine::Utf8::IsUpperLetter(engine::Utf8::Upper(c));
        if (!(letter && TypeLetter(c))) all = false;
    }
    return all;
}

bool GameControl::TakeBackLast() {
    ValueParent* vp = engine::Expected(ValueParent::single);
    // While a tutorial step does not allow taps on slots, Backspace does nothing either.
    if (!vp || !tutorial::LetsSlot(tutorial::Current())) return false;
    auto takeable = [vp](int i) {
        Valuebtn* slot = vp->Slot(i);
        return slot && slot->IsFilled() && slot->isActive && !slot->isHint;
    };
    // Entries can be out of date, because a slot may have been emptied or revealed since. With 2,
    // 5 and 3 recorded and 3 already empty, 3 is dropped and the letter in 5 is taken back.
    while (!placed_.empty()) {
        int i = placed_.back();
        placed_.pop_back();
        if (!takeable(i)) continue;
        vp->Slot(i)->OnPointerDown();
        return true;
    }
    // Letters restored from a save have no order: take the rightmost one.
    for (int i = vp->Length - 1; i >= 0; i--) {
        if (!takeable(i)) continue;
        vp->Slot(i)->OnPointerDown();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- clock

void GameControl::StartTimer() {
    // Two clocks running at once would count every second twice.
    if (timer_) StopCoroutine(timer_);
    timer_ = StartCoroutine(Timer());
}

Routine GameControl::Timer() {
    // Goes on from the stored seconds when the level was left unfinished, otherwise from zero.
    state.usedTime = MPrefs::HasKey(kSpendTime) ? MPrefs::GetFloat(kSpendTime) : 0.0f;
    while (true) {
        // Waits in real time, so a paused level is left out by the pause_ test below and not by
        // the clock standing still.
        co_await WaitForSecondsRealtime(1.0f);
        if (Won()) co_return;
        if (!state.pause_ && HasLevel()) state.usedTime += 1;
    }
}

void GameControl::StoreSpendTime() {
    // Nothing is stored for zero seconds or at the end of the levels, so an existing time is not
    // overwritten by an empty one.
    if (state.usedTime > 0 && HasLevel()) MPrefs::SetFloat(kSpendTime, state.usedTime);
}

// ---------------------------------------------------------------- complete

Routine GameControl::SuccessIn(int solved, bool hasReward, float delay) {
    Log::Info("Success In1");
    co_await WaitForSeconds(delay);
    // Switched off first, because the last step opens the panel only when it is not active yet.
    if (widgets.successpanel) widgets.successpanel->SetActive(false);
    Log::Info("Success In2");
    co_await WaitForSeconds(0.5f);
    Log::Info("Success In3");
    // Only a solve that earned the bonus shows the banner. GetBonus sets the flag and the next
    // level reset clears it.
    if (isGetBonus && widgets.bravo) {
        Transform* bt = widgets.bravo->transform();
        bt->SetLocalScale(Vector3::zero());
        // The images, and whatever else the banner shows (its words), fade together.
        std::vector<Graphic*> parts = widgets.bravo->GetComponentsInChildren<Graphic>(true);
        for (Image* img : widgets.bravoImages)
            if (img && std::find(parts.begin(), parts.end(), img) == parts.end()) parts.push_back(img);
        // The last showing faded these parts to nothing, so they need their full alpha back.
        for (Graphic* g : parts) {
            Color c = g->color();
            c.a = 1;
            g->SetColor(c);
        }
        widgets.bravo->SetActive(true);
        if (widgets.salute) widgets.salute->Play();
        // Starts a little above its rest place, as far as the window's shape allows.
        float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        // On a 1080 by 1920 screen this comes to about 150 pixels; the step below turns them into
        // canvas units.
        float y = h > 0 ? (w / h) * 1.78f * (w / 1080.0f) * 150.0f : 150.0f;
        if (const Canvas* canvas = Canvas::RootOf(bt); canvas && canvas->scaleFactor() > 0)
            y /= canvas->scaleFactor();
        bt->SetLocalPosition({0, y, 0});
        DOScale(bt, 1.0f, 0.3f)->SetEase(Ease::OutBack);
        co_await WaitForSeconds(0.2f);
        if (state.lang == "English") {
            Log::Infof("Time : ", state.usedTime);
            AudioManager::Play(VoiceFor(state.usedTime));
        }
        co_await WaitForSeconds(0.4f);
        GameObject* banner = widgets.bravo;
        DOLocalMoveY(bt, 0.0f, 0.3f)->OnComplete([banner] { banner->SetActive(false); });
        for (Graphic* g : parts) DOFade(g, 0.0f, 0.3f)->SetEase(Ease::OutQuad);
        co_await WaitForSeconds(0.5f);
    }
    // A panel still open over the simple mask is shrunk away first, so the complete panel does not
    // open together with it.
    if (engine::Optional(PanelMask::instance) && PanelMask::instance->targetPanel) {
        GameObject* target = PanelMask::instance->targetPanel;
        DOScale(target->transform(), 0.0f, 0.3f)->SetEase(Ease::OutBack)->OnComplete([target] {
            target->SetActive(false);
        });
        co_await WaitForSeconds(0.3f);
    }
    if (engine::Expected(SuccessPanel::single) &&
        !(widgets.successpanel && widgets.successpanel->activeSelf())) {
        // The solved level and the reward flag are handed over before the panel opens, as
        // state.level already names the next level by now.
        SuccessPanel::single->level = solved;
        SuccessPanel::single->hasReward = hasReward;
        if (engine::Expected(PanelManager::single)) PanelManager::single->OpenSuccessPanel(0.3f);
    }
    co_await WaitForSeconds(0.3f);
}

void GameControl::NextLevel() {
    AudioManager::Click();
    // Going on is one event: the owed box, the day's missions and whatever the next level's
    // start stores reach the store in one write.
    PrefsTransaction next;
    // Going on while the coin box still waits (or opens) pays it first.
    if (boxreward::PayOwed() > 0 && SuccessPanel::single && SuccessPanel::single->boxAnim)
        SuccessPanel::single->boxAnim->Abort();
    ClearSave();
    pull();
    if (GameData::level() > 4 && missions::Check()) Log::Info("activity button shown");
    bool dayPassed = dailysignin::isDayPass();
    // The daily panel comes up only when isDayPass is true, and not while the tutorial is still on
    // the first two levels. Otherwise play goes straight on.
    if ((tutorial::Step() >= 0 && GameData::level() < 3) || !dayPassed) {
        // After the last level there is nothing to reset to: 501 with 500 levels leads back home.
        if (GameData::GetLevelCount() < GameData::playingLevel()) {
            BackToHome();
            return;
        }
        if (widgets.successpanel && widgets.successpanel->activeSelf() &&
            engine::Expected(SuccessPanel::single))
            SuccessPanel::single->CloseSuccess(0.3f);
        if (widgets.mask) widgets.mask->SetActive(false);
        ResetLevel();
    } else {
        if (engine::Expected(SuccessPanel::single)) SuccessPanel::single->CloseSuccess(0);
        DailyPanel::ShowDaily();
    }
}

void GameControl::ShowInterAd() {
    adrules::LevelPassInterstitial(state.level);
}

void GameControl::SpecialAnim() {
    speciallevels::PlayIntro();
}

void GameControl::pull() {
    crosspromotion::Pull();
}

// ---------------------------------------------------------------- coin panel

void GameControl::ShowCoinPanel() {
    if (engine::Expected(CoinPanel::single)) CoinPanel::single->SetHighSorting();
}

void GameControl::HideCoinPanel() {
    if (engine::Expected(CoinPanel::single)) CoinPanel::single->SetNormalSorting();
}

// ---------------------------------------------------------------- rate prompt

void GameControl::CheckRate() {
    if (MPrefs::GetInt("AlreadyRate") == 1) return;
    // The prompt belongs to three levels, and the mark under ratepath lets each of them ask once
    // per language.
    if (state.level != 5 && state.level != 15 && state.level != 30) return;
    if (MPrefs::GetInt(ratepath) == 1) {
        Log::Infof("rate prompt already shown : ", ratepath);
        return;
    }
    // Marked only when the prompt really shows, so it is not lost before the rate panel exists.
    if (!engine::Expected(PanelManager::single) || !PanelManager::single->ratePanel()) return;
    PanelManager::single->OpenRatePanel(0.3f);
    MPrefs::SetInt(ratepath, 1);
    state.escape = false;
}

// ---------------------------------------------------------------- pause and leaving

void GameControl::Pause() {
    if (Won() || state.pause_) return;
    AudioManager::Click();
    HideCoinPanel();
    if (engine::Expected(PanelManager::single)) PanelManager::single->OpenPausePanel(0.3f);
}

void GameControl::ClosePausePanel() {
    if (engine::Expected(PanelManager::single)) PanelManager::single->ClosePausePanel(0.3f, [this] { HideCoinPanel(); });
}

void GameControl::ResumeLevel() {
    if (state.pause_) return;
    // Restarts the level from an empty board. The pause holds back typing and makes a second tap
    // return above, until ResetLevelRoutine lifts it.
    SetPause(true);
    AudioManager::Click();
    ClearSave();
    if (engine::Expected(PanelManager::single)) PanelManager::single->ClosePausePanel(0.3f);
    ResetLevel();
}

void GameControl::SetPause(bool p) {
    state.pause_ = p;
    // The flag is kept in two places, so a change has to go through here to keep them in step.
    if (engine::Expected(GameCommon::single)) GameCommon::single->SetPause(p);
}

void GameControl::BackToHome() {
    AudioManager::Click();
    // Letters and time are both stored before the scene changes, so the level can be taken up
    // again where it was left.
    SaveGame();
    StoreSpendTime();
    CutAnim::Go("Start");
}

void GameControl::LoadPackage() {
    SaveGame();
    AudioManager::Click();
    // Tested before the scene change, so without a level select the player stays in the level.
    if (!SceneManager::IsRegistered("Level")) {
        Log::Warning("the level select is not part of this build");
        return;
    }
    StoreSpendTime();
    CutAnim::Go("Level");
}

// ---------------------------------------------------------------- test-build tools

void GameControl::Cheat() {
    // Does nothing on every fiftieth level, such as 50 or 100, or once the level is won.
    if (state.level % 50 == 0 || Won() || !engine::Expected(ValueParent::single) ||
        !engine::Expected(KeyParent::single))
        return;
    // Fills at most one letter per character of the answer, so the loop ends even when the row
    // does not become full. It also stops when neither the keyboard nor the row finds a letter.
    for (int i = 0; i < state.leng && !Won(); i++) {
        ValueParent* vp = engine::Expected(ValueParent::single);
        if (vp->count() == vp->Length) break;
        if (!KeyParent::single->SearchHint() && !vp->SearchHint()) break;
        vp->GetHint();
        vp->ResetNowbtn();
    }
    panduan(true, false, 0);
}

void GameControl::AddCoin100() {
    GameCommon::AddCoin(100);
    if (engine::Expected(CoinPanel::single)) CoinPanel::single->RefreshCoin();
    if (widgets.cointxt) widgets.cointxt->SetText(std::to_string(GameCommon::totalCoin()));
}

void GameControl::SkipToLevel() {
    if (!widgets.input) return;
    std::string typed = widgets.input->text();
    widgets.input->SetText("");
    try {
        // Text without a leading number and numbers too large for an int throw here, and a number
        // below 1 is sent the same way, so all of them end in one warning. A number past the last
        // level is accepted and leads to the end screen.
        int n = std::stoi(typed);
        if (n < 1) throw std::out_of_range("level below 1");
        GameData::SetPlayingLevel(n);
        ResetLevel();
    } catch (const std::exception&) {
        Log::Warningf("SkipToLevel: not a level number: \"", typed, "\"");
    }
}

std::string GameControl::TakeTypedDigits(const std::string& typed) {
    std::string rest;
    for (char c : typed) {
        // When there is no input field, digits are passed on with the rest of the text.
        if (c < '0' || c > '9' || !widgets.input) {
            rest += c;
            continue;
        }
        std::string now = widgets.input->text() + c;
        // Keeps the last four digits: 5 typed after 1234 leaves 2345.
        if (now.size() > 4) now.erase(0, now.size() - 4);
        widgets.input->SetText(now);
    }
    return rest;
}

void GameControl::takeValue(const std::string& value, int keynum) {
    if (state.pause_) return;
    ValueParent* vp = engine::Expected(ValueParent::single);
    if (!vp) return;
    int i = vp->nowIndex;
    // The cursor must stand on an empty slot; anything else is refused before a record is changed.
    if (i < 0 || i >= vp->Length || vp->book[static_cast<size_t>(i)]) {
        Log::Warningf("takeValue: no empty slot under the cursor for ", value);
        return;
    }
    // The two records only grow here, and the added entries start as empty and wrong.
    if (state.valuebook.size() < static_cast<size_t>(vp->Length))
        state.valuebook.resize(static_cast<size_t>(vp->Length), 0);
    if (state.flag.size() < static_cast<size_t>(vp->Length))
        state.flag.resize(static_cast<size_t>(vp->Length), false);
    state.valuebook[static_cast<size_t>(i)] = 1;
    state.flag[static_cast<size_t>(i)] = value == vp->AnswerAt(i);
    // The slot is not noted in placed_, so TakeBackLast finds this letter only through its search
    // from the right.
    vp->TakeInto(keynum, value);
    if (Valuebtn* slot = vp->Slot(i)) slot->gameObject()->SetName("value" + std::to_string(i));
    Log::Infof("takeValue ", value, " from tile ", keynum, " into slot ", i);
    state.count += 1;
    panduan(true, false, 0);
    ResetNowbtn();
}

void GameControl::resetquestion() {
    constexpr float kFade = 0.3f;
    if (widgets.Qtext) {
        // The fade may outlast the controller, so the callback checks that it is still there
        // before it touches the text.
        WeakRef<GameControl> self(this);
        DOFade(widgets.Qtext, 0.0f, kFade)->OnComplete([self] {
            GameControl* gc = self.Get();
            if (!gc || !gc->widgets.Qtext) return;
            // Swapped while the text is fully faded out, so the change itself is not seen.
            gc->widgets.Qtext->SetText(gc->state.question);
            DOFade(gc->widgets.Qtext, 1.0f, kFade);
        });
    }
    if (widgets.Qttext) {
        WeakRef<GameControl> self(this);
        // The colour has an alpha of 0, so this one tween tints the tip and fades it out together.
        DOColor(widgets.Qttext, Color{0.616f, 0.988f, 0.188f, 0}, kFade)->OnComplete([self] {
            GameControl* gc = self.Get();
            if (!gc || !gc->widgets.Qttext) return;
            gc->widgets.Qttext->SetText(gc->state.qtips);
            gc->widgets.Qttext->gameObject()->SetActive(gc->state.showhint);
            DOFade(gc->widgets.Qttext, 1.0f, kFade);
        });
    }
}

void GameControl::Test() {
    // Each call flips the run on or off; the coroutine's handle is kept so that the second call
    // can stop it.
    state.testing = !state.testing;
    if (state.testing) {
        testRun_ = StartCoroutine(TestRun());
    } else if (testRun_) {
        StopCoroutine(testRun_);
        testRun_ = {};
    }
}

Routine GameControl::TestRun() {
    // Stops at the last level, so the run does not carry on into the end screen.
    while (state.testing && GameData::playingLevel() < GameData::GetLevelCount()) {
        while (!Won() && engine::Expected(ValueParent::single) && ValueParent::single->count() < ValueParent::single->Length) {
            if (!KeyParent::single->SearchHint() && !ValueParent::single->SearchHint()) break;
            ValueParent::single->GetHint();
            ValueParent::single->ResetNowbtn();
            // One letter per frame, so the screen stays alive while the row fills.
            co_await NextFrame();
        }
        panduan(true, false, 0);
        co_await WaitForSeconds(2.0f);
        NextLevel();
        // Longer than the waits in ResetLevelRoutine, which add up to 0.75 s, so the next board is
        // normally dealt before the loop looks at it.
        co_await WaitForSeconds(1.5f);
    }
    // Cleared when the run ends by itself, so the next call to Test starts a new run instead of
    // stopping a finished one.
    state.testing = false;
}

}  // namespace emblemix
