/*
 * Guides a new player through levels 1 and 2. Check, run on start and again after a level is set
 * up, clears any earlier guide, waits for the level to be built and picks a coroutine from the
 * saved step. That coroutine shows a step, polls the slots or the controller until the player has
 * done it, then moves on. A step dims the screen with a mask, raises the layers in use above it,
 * places the bubble and adds a bobbing hand, while the guide field says which taps are let
 * through. The saved step changes only at milestones, so it can lag behind the step in memory.
 */
#include "game/play/Tutorial.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/res/Sprite.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/experiments/ExperimentCatalogue.h"
#include "game/i18n/LanguageService.h"
#include "game/play/GameControl.h"
#include "game/play/KeyParent.h"
#include "game/play/Keybtn.h"
#include "game/play/ValueParent.h"
#include "game/play/Valuebtn.h"
#include "game/profile/GameDataStore.h"
#include "game/profile/MPrefs.h"
#include "game/profile/PlayerKeyManager.h"
#include "game/ui/Palette.h"

using namespace engine;

namespace emblemix {

namespace {

// Seconds a bubble or mask takes to come and go.
constexpr float kFade = 0.2f;
// The hand stands below and right of its target's centre, so its fingertip touches the
// target's lower corner and leaves the letter readable, and on the keyboard's upper row
// it covers only the corners of the tiles under it, never a whole letter.
constexpr float kHandRight = 70;
constexpr float kHandDrop = 112;

// A missing ValueParent counts as 0, the same as an empty row: a wait for a letter goes on, but a
// wait for an empty row ends.
int FilledSlots() {
    ValueParent* vp = engine::Expected(ValueParent::single);
    if (!vp) return 0;
    int n = 0;
    for (int b : vp->book) n += b;
    return n;
}

// Every slot holds its right letter (the slots' own check logs each call; this one is asked
// every few milliseconds).
bool AnswerRight() {
    ValueParent* vp = engine::Expected(ValueParent::single);
    // Without this, a row of length zero would pass the loop untested and count as solved.
    if (!vp || vp->Length <= 0) return false;
    for (int i = 0; i < vp->Length; i++)
        if (i >= static_cast<int>(vp->book.size()) || !vp->book[i] || !vp->flag[i]) return false;
    return true;
}

// The level of the controller is built: its answer, keyboard and slots exist.
bool LevelReady() {
    GameControl* gc = engine::Expected(GameControl::single);
    KeyParent* kp = engine::Expected(KeyParent::single);
    ValueParent* vp = engine::Expected(ValueParent::single);
    // Existing objects aren't enough: the steps search the keyboard and the slots, so both must be
    // filled and the answer set.
    return gc && kp && vp && !gc->state.answer.empty() && kp->Count() > 0 && vp->Length > 0;
}

// Mirrors the guide's state into the controller. Without a controller it does nothing.
void SetGuideFlag(bool on) {
    if (GameControl* gc = engine::Expected(GameControl::single)) gc->state.others_isGuide = on;
}

// The last sibling draws on top, so when several layers are raised in a row the last one raised
// ends up highest.
void Front(Transform* t) {
    if (t) t->SetAsLastSibling();
}

}  // namespace

// ---------------------------------------------------------------- the filter and the seam

namespace tutorial {

Guide Current() {
    // Screens without a tutorial (picture mode) play freely.
    Tutorial* t = engine::Optional(Tutorial::instance);
    return t ? t->guide : Guide::Free;
}

// Reads the saved step, not Tutorial::step. A player with nothing saved starts at 1, and a
// negative value means the tutorial is over.
int Step() {
    return MPrefs::GetInt(PlayerKeyManager::tutorialstep, 1);
}

void CheckAfterSetUp(int /*level*/) {
    if (Tutorial* t = engine::Expected(Tutorial::instance)) t->Check();
}

// Finds the tile for the first character of the answer that isn't a space, ignoring case. For "
// ab" and the keys X, A, B it returns 1; of two equal tiles the first wins. It returns -1 when the
// answer is empty or only spaces, or when no key matches.
int FirstLetterTile(const std::vector<std::string>& keys, const std::string& answer) {
    std::vector<std::string> chars = engine::Utf8::Graphemes(answer);
    auto first = std::find_if(chars.begin(), chars.end(), [](const std::string& c) { return c != " "; });
    if (first == chars.end()) return -1;
    std::string wanted = engine::Utf8::Upper(*first);
    for (size_t i = 0; i < keys.size(); i++)
        if (engine::Utf8::Upper(keys[i]) == wanted) return static_cast<int>(i);
    return -1;
}

}  // namespace tutorial

// ---------------------------------------------------------------- hand

void GuideHand::Start() {
    // The hand's current place becomes the low end of its swing, so it has to be positioned before
    // Start runs, as CreateHand does.
    down = transform()->localPosition();
    up = down + Vector3{0, kRise, 0};
}

void GuideHand::Update() {
    // The cap makes a frame longer than a third of a second land on the goal instead of passing
    // it.
    float k = std::clamp(3 * Time::deltaTime(), 0.0f, 1.0f);
    Vector3 at = transform()->localPosition();
    Vector3 goal = rising ? up : down;
    at = at + (goal - at) * k;
    transform()->SetLocalPosition(at);
    // Close enough: turn round (the same share of the rise as the original's 0.04 of 0.2).
    if (std::abs(at.y - goal.y) < kRise * 0.2f) rising = !rising;
}

// ---------------------------------------------------------------- bubble

Tips::Place Tips::PlaceFor(int step, float height, float width) {
    // Chooses a layout by height over width. 2400 by 1080 (2.22) takes the first, 1920 by 1080
    // (1.78) the second and 2048 by 1536 (1.33) the third, drawn at 0.8 size. A zero width counts
    // as 16:9. The step is held within 0 to 6 before it indexes the tables.
    Place p;
    int i = std::clamp(step, 0, 6);
    float r = width > 0 ? height / width : 16.0f / 9.0f;
    if (2 - r < 0.01f) {
        p = {1, pos1[i], 1};
    } else if (r - 1.5f < 0.01f) {
        p = {3, pos3[i], 0.8f};
    } else {
        p = {2, pos2[i], 1};
    }
    return p;
}

void Tips::Awake() {
    if (CharTest::HasTest()) {
        int id = CharTest::id();
        Log::Infof("Char Test ", id);
        if (head && id >= 0 && id < static_cast<int>(chatSprite.size()) && chatSprite[id]) {
            head->SetSprite(chatSprite[id]);
            // The test sprites may differ in size, so the head takes the size of the one chosen.
            if (auto* rt = dynamic_cast<RectTransform*>(head->transform())) rt->SetSizeDelta(chatSprite[id]->size());
        }
    }
    startY = transform()->localPosition().y;
    // Show starts from these values again: Hide fades the text out, and each slide leaves the head
    // and frame at x = 0.
    if (tipsText) textColor = tipsText->color();
    if (head) headStart = head->transform()->localPosition();
    if (frame) frameStart = frame->transform()->localPosition();
}

namespace {
float RowsLift() {
    return GameControl::single && !GameControl::single->IsDestroyed() ? GameControl::single->RowsLift() : 0;
}
}  // namespace

void Tips::SetPosition(int step) {
    Place p = PlaceFor(step, static_cast<float>(Screen::height()), static_cast<float>(Screen::width()));
    // The step and the lift used are remembered so that Update can place the bubble again when the
    // rows move.
    placedStep_ = step;
    placedLift_ = RowsLift();
    // Across keeps the row's own place (the middle; the rows' column on a wide window).
    if (auto* rt = dynamic_cast<RectTransform*>(transform()))
        rt->SetAnchoredPosition({rt->anchoredPosition().x, p.y + placedLift_});
    transform()->SetLocalScale({p.scale, p.scale, 1});
}

void Tips::Update() {
    // The lift is compared with a stored result of the same function, so an exact comparison
    // works. A step of -1, set by Hide, stops the tracking so that it can't pull back a bubble
    // that is sliding out.
    if (placedStep_ >= 0 && RowsLift() != placedLift_) SetPosition(placedStep_);
}

// Brings the bubble back from whatever state a fade left it in: running fades are stopped and the
// parts made opaque. The position isn't touched here, so SetPosition comes first.
void Tips::Show(Image* mask) {
    gameObject()->SetActive(true);
    for (Graphic* g : std::initializer_list<Graphic*>{head, frame, tipsText}) {
        if (!g) continue;
        DOKill(g);
        // The text takes the colour stored in Awake, while the head and frame keep their current
        // one; only the opacity is forced to 1.
        Color c = g == tipsText ? textColor : g->color();
        c.a = 1;
        g->SetColor(c);
    }
    auto slideIn = [](Image* img, Vector3 start) {
        if (!img) return;
        DOKill(img->transform());
        img->transform()->SetLocalPosition(start);
        DOLocalMoveX(img->transform(), 0, kFade);
    };
    slideIn(head, headStart);
    slideIn(frame, frameStart);
    if (!mask) return;
    mask->gameObject()->SetActive(true);
    DOKill(mask);
    Color c = palette::Of(palette::Role::GuideMask);
    // The palette's own alpha is how dark the mask gets. It is kept before the colour is made
    // transparent for the start of the fade.
    float dark = c.a;
    c.a = 0;
    mask->SetColor(c);
    DOFade(mask, dark, kFade);
}

void Tips::Hide(Image* mask) {
    placedStep_ = -1;
    if (mask) {
        DOKill(mask);
        DOFade(mask, 0, kFade);
    }
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (rt) {
        DOKill(transform());
        // The slide may outlive the bubble or the mask, so the completion reaches both through
        // weak references.
        WeakRef<Tips> self(this);
        WeakRef<Image> m(mask);
        Vector2 at = rt->anchoredPosition();
        // The bubble rises 200 units while fading and is switched off only at the end. It stays at
        // that height until the next SetPosition.
        DOAnchorPos(rt, {at.x, at.y + 200}, kFade)->OnComplete([self, m] {
            if (Tips* t = self.Get()) t->gameObject()->SetActive(false);
            if (Image* img = m.Get()) {
                img->gameObject()->SetActive(false);
                // The fade left the mask transparent; the palette colour is put back once it is
                // hidden.
                img->SetColor(palette::Of(palette::Role::GuideMask));
            }
        });
    }
    for (Graphic* g : std::initializer_list<Graphic*>{head, frame, tipsText})
        if (g) DOFade(g, 0, kFade);
}

// ---------------------------------------------------------------- tutorial


void Tutorial::Awake() {
    // A newly loaded Tutorial takes over the instance, so Current and CheckAfterSetUp reach the
    // latest one.
    engine::ClaimSingleton(instance, this, engine::SingletonRule::NewestWins);
    lang = MPrefs::GetLanguage();
}

void Tutorial::OnDestroy() {
    engine::ReleaseSingleton(instance, this);
}

void Tutorial::Start() {
    // The drawing order the steps change, to put back when a guide ends.
    if (Keys && Keys->parent()) {
        // Must be recorded before the first guide raises any layer, otherwise EndGuide would
        // restore a changed order.
        Transform* layer = Keys->parent();
        for (int i = 0; i < layer->childCount(); i++) order_.push_back(layer->GetChild(i));
    }
    Check();
}

void Tutorial::Check() {
    // Both routines stop before the reset. One left running would keep polling and could show its
    // next step on top of the new guide.
    if (check_) StopCoroutine(check_);
    if (guide_) StopCoroutine(guide_);
    check_ = guide_ = {};
    EndGuide();
    check_ = StartCoroutine(CheckWhenReady());
}

Routine Tutorial::CheckWhenReady() {
    // On the scene's first frame the level is not built yet.
    if (!LevelReady()) {
        WaitUntil ready([] { return LevelReady(); });
        co_await ready;
    }
    Log::Info("Start to check tutorial step");
    step = tutorial::Step();
    GameControl* gc = engine::Expected(GameControl::single);
    int level = gc ? gc->state.level : GameDataStore::playingLevel();
    // During the tutorial levels all four tags are hidden. Otherwise coin3 and coin4 are shown,
    // and coin1 and coin2 are left as they are.
    if (step >= 0 && level <= 2)
        SetTags(false, true);
    else
        SetTags(true, false);
    // Level 1 opens on the keyboard alone; the boosts come with level 2.
    if (Buttons) Buttons->gameObject()->SetActive(step != 1);
    CheckTutorial();
}

void Tutorial::CheckTutorial() {
    step = tutorial::Step();
    if (step < 0) {
        Log::Infof("Tutorial step ", step);
        return;
    }
    int highest = GameDataStore::level();
    if (highest > 2) {
        // A player past level 2 never sees the tutorial.
        MPrefs::SetInt(PlayerKeyManager::tutorialstep, -1);
        step = -1;
        return;
    }
    // Step 3 leads to the level 2 guide. Steps 0 to 2 start the level 1 guide from its beginning,
    // but only while level 1 is still the highest: step 1 with level 2 reached starts nothing.
    if (step == 3)
        guide_ = StartCoroutine(tutorial_2());
    else if (step >= 0 && step <= 2 && highest == 1)
        guide_ = StartCoroutine(tutorial_1());
    Log::Infof("Level ", highest, " End Checkstep ", step);
}

// Has the player place one letter and take it back, then leaves the level to them. Each stage
// waits on the slots themselves, so it advances on the result and not on a particular tap.
Routine Tutorial::tutorial_1() {
    SetGuideFlag(true);
    co_await WaitForSeconds(0.01f);
    Step1();
    {
        WaitUntil placed([] { return FilledSlots() > 0; });
        co_await placed;
    }
    // Step2 stores a new hand in the same field; without this the old one would stay on screen
    // with nothing pointing to it.
    DropHand();
    // Step1 left just one tile active, so the rest are unlocked here.
    if (KeyParent* kp = engine::Expected(KeyParent::single))
        for (Keybtn* k : kp->keybtnList) k->isActive = true;
    // Switched off at once instead of through Hide, because the bubble stays up for Step2, which
    // brings its own mask.
    if (mask[0]) mask[0]->gameObject()->SetActive(false);
    Step2();
    {
        WaitUntil takenBack([] { return FilledSlots() == 0; });
        co_await takenBack;
    }
    DropHand();
    if (tips) tips->Hide(mask[1]);
    // Goes from 2 to 3 in memory only. The saved step is untouched until the answer is complete,
    // so leaving level 1 halfway starts its guide again.
    step += 1;
    guide = tutorial::Guide::Free;
    SetGuideFlag(false);
    // The rest of level 1 is the player's; completing its answer opens level 2's guide.
    for (;;) {
        co_await WaitForSeconds(0.01f);
        if (ValueParent* vp = engine::Expected(ValueParent::single); vp && vp->iscompleted) {
            // This loop has no end of its own and runs until Check stops it. The test keeps it
            // from writing the same value on each pass.
            if (tutorial::Step() != 3) MPrefs::SetInt(PlayerKeyManager::tutorialstep, 3);
        }
    }
}

// Has the player use the hint button, then the clear button, and then waits for the right answer.
Routine Tutorial::tutorial_2() {
    SetGuideFlag(true);
    co_await WaitForSeconds(0.008f);
    SetTags(false, true);
    Step3();
    {
        // A filled slot is the sign that the hint was used.
        WaitUntil revealed([] { return FilledSlots() > 0; });
        co_await revealed;
    }
    Log::Info("Out");
    DropHand();
    Step4();
    {
        WaitUntil cleared([] {
            GameControl* gc = engine::Expected(GameControl::single);
            return gc && gc->state.hadCleared;
        });
        co_await cleared;
    }
    DropHand();
    Log::Infof("TestID ", MPrefs::GetInt("TestID"));
    SetText("GuideText8");
    if (tips) tips->Hide(mask[2]);
    guide = tutorial::Guide::Free;
    SetGuideFlag(false);
    for (;;) {
        co_await WaitForSeconds(0.008f);
        if (!AnswerRight()) continue;
        // Saved only once the answer is right, so a player who leaves earlier still has step 3 and
        // meets this guide again.
        MPrefs::SetInt(PlayerKeyManager::tutorialstep, -1);
        step = -1;
        Log::Infof("End Tutorial !! ", tutorial::Step());
        // EndGuide doesn't stop guide_, which is why it can be called from within this routine.
        EndGuide();
        co_return;
    }
}

void Tutorial::Present(int maskIndex, int place, const char* textKey, std::initializer_list<Transform*> front) {
    // The order sets what is drawn over what: the mask first, then the listed layers from back to
    // front, then the bubble. A layer in the same parent that isn't listed stays dimmed. The place
    // is a row in the bubble's tables, not the step number: Step4 uses 3. A negative mask index
    // shows the bubble without a mask.
    SetText(textKey);
    Image* m = maskIndex >= 0 ? mask[static_cast<size_t>(maskIndex)] : nullptr;
    if (m) Front(m->transform());
    for (Transform* t : front) Front(t);
    if (tips) {
        Front(tips->transform());
        tips->SetPosition(place);
        tips->Show(m);
    }
}

void Tutorial::Step0() {
    step = 0;
    Present(1, 0, "GuideText1", {Keys, ValuePlate, Values});
    if (ValueParent* vp = engine::Expected(ValueParent::single)) {
        for (Valuebtn* v : vp->valueList) v->isActive = true;
        if (Valuebtn* third = vp->Slot(2)) hand_ = CreateHand(third->transform(), Values);
    }
}

void Tutorial::Step1() {
    step = 1;
    guide = tutorial::Guide::Keyboard;
    // The answer shows in front too, so the player sees the letter arrive.
    Present(0, 0, "GuideText1", {ValuePlate, Values, Keys});
    KeyParent* kp = engine::Expected(KeyParent::single);
    GameControl* gc = engine::Expected(GameControl::single);
    ValueParent* vp = engine::Expected(ValueParent::single);
    if (!kp || !gc) return;
    // answer_true is preferred when the slots have one; otherwise the controller's answer is used.
    std::string answer = vp && !vp->answer_true.empty() ? vp->answer_true : gc->state.answer;
    int pick = tutorial::FirstLetterTile(kp->keyList, answer);
    if (pick < 0) {
        // A keyboard without the answer's first letter: nothing to point at, so nothing locked.
        Log::Warningf("Tutorial: no tile carries the first letter of ", answer);
        return;
    }
    // Exactly one tile stays active, the one the hand points at. The others are unlocked after the
    // first letter lands, or by EndGuide.
    for (int i = 0; i < kp->Count(); i++)
        if (Keybtn* k = kp->Tile(i)) k->isActive = i == pick;
    if (Keybtn* k = kp->Tile(pick)) {
        Front(k->transform());
        hand_ = CreateHand(k->transform(), Keys);
    }
}

void Tutorial::Step2() {
    step = 2;
    guide = tutorial::Guide::Answer;
    Present(1, 1, "GuideText2", {ValuePlate, Values});
    ValueParent* vp = engine::Expected(ValueParent::single);
    if (!vp) return;
    for (int i = 0; i < vp->Length; i++) {
        Valuebtn* v = vp->Slot(i);
        // The letter needn't be in the first slot, so the row is searched. The first filled slot
        // gets the hand, and the search ends there so that only one is made.
        if (v && v->IsFilled()) {
            hand_ = CreateHand(v->transform(), Values);
            break;
        }
    }
}

void Tutorial::Step3() {
    step = 3;
    guide = tutorial::Guide::Buttons;
    Present(2, 2, "GuideText5", {ValuePlate, Values, Buttons});
    if (hintbtn) {
        // Raised after Present, so within a shared layer the button's group also stands above the
        // bubble. The hand becomes its child and moves with it.
        Front(hintbtn->parent());
        hand_ = CreateHand(hintbtn, hintbtn->parent());
    }
}

void Tutorial::Step4() {
    Log::Info("4");
    step = 4;
    guide = tutorial::Guide::Buttons;
    // The keyboard shows too (its tiles still ignore taps), so the player sees the decoys go.
    Present(2, 3, "GuideText6", {ValuePlate, Values, Keys, Buttons});
    if (clearbtn) {
        // The same arrangement as for the hint button, now around the clear button.
        Front(clearbtn->parent());
        hand_ = CreateHand(clearbtn, clearbtn->parent());
    }
}

void Tutorial::Step5() {
    step = 5;
    Present(2, 4, "GuideText7", {Pic});
    if (leftbtn) hand_ = CreateHand(leftbtn, leftbtn->parent());
}

void Tutorial::Step6() {
    step = 6;
    Present(2, 5, "GuideText8", {});
    if (rightbtn) hand_ = CreateHand(rightbtn, rightbtn->parent());
}

// Returns null when the target, the parent or the prefab is missing; DropHand accepts that, so
// callers store the result unchecked.
GameObject* Tutorial::CreateHand(Transform* target, Transform* parent) {
    if (!target || !parent || !hand) return nullptr;
    GameObject* go = Instantiate(hand, parent);
    if (!go) return nullptr;
    Vector3 world = target->position();
    // The target may sit in another branch than the parent, so its world position is converted
    // into the parent's space before the offset. A target at (100, 300) puts the hand at (170,
    // 188).
    Vector2 local = parent->InverseTransformPoint(Vector2{world.x, world.y});
    go->transform()->SetLocalPosition({local.x + kHandRight, local.y - kHandDrop, 0});
    go->transform()->SetLocalScale(Vector3::one());
    go->SetActive(true);
    // The bobbing is added only if the prefab doesn't already carry it, since two would both move
    // the hand each frame.
    if (!go->GetComponent<GuideHand>()) go->AddComponent<GuideHand>();
    return go;
}

void Tutorial::ShowAnswer() {
    Log::Info("SHOWANSWER");
    KeyParent* kp = engine::Expected(KeyParent::single);
    ValueParent* vp = engine::Expected(ValueParent::single);
    if (!kp || !vp) return;
    for (int i = 0; i < vp->Length; i++)
        if (Keybtn* k = kp->Tile(i)) k->FirstHint();
}

void Tutorial::SetText(const char* key) {
    if (tiptext) tiptext->SetText(Language::LanguageService::Localized(key, tiptext->text()));
}

void Tutorial::DropHand() {
    if (hand_) Destroy(hand_);
    // Cleared so that a repeated call doesn't destroy the same hand twice.
    hand_ = nullptr;
}

// Returns the screen to free play from any point of a guide. It can also run when no guide is up,
// as Check does each time.
void Tutorial::EndGuide() {
    DropHand();
    guide = tutorial::Guide::Free;
    SetGuideFlag(false);
    // A guide stopped during Step1 leaves all tiles but one locked.
    if (KeyParent* kp = engine::Expected(KeyParent::single))
        for (Keybtn* k : kp->keybtnList) k->isActive = true;
    for (Image* m : mask) {
        if (!m) continue;
        // A fade still running would go on changing the alpha after the colour is reset.
        DOKill(m);
        m->SetColor(palette::Of(palette::Role::GuideMask));
        m->gameObject()->SetActive(false);
    }
    if (tips) {
        // Stops a slide begun by Hide, whose completion would otherwise switch off a bubble shown
        // shortly after.
        DOKill(tips->transform());
        tips->gameObject()->SetActive(false);
    }
    // The layers back in the scene's drawing order.
    for (size_t i = 0; i < order_.size(); i++)
        if (order_[i]) order_[i]->SetSiblingIndex(static_cast<int>(i));
}

void Tutorial::SetTags(bool shown, bool all) {
    // The reveal and remove-decoys tags share their place with the owned-items badge, which
    // decides them outside the tutorial; the tip and skip tags only follow the tutorial.
    for (GameObject* tag : {coin3, coin4})
        if (tag) tag->SetActive(shown);
    if (all)
        for (GameObject* tag : {coin1, coin2})
            if (tag) tag->SetActive(shown);
}

}  // namespace emblemix
