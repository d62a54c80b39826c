/*
 * Builds a full-screen ad card and a banner strip out of UI objects, each under its own root
 * canvas, and drives them from the frame callbacks. SimulatedAd::Create assembles the tree, fills
 * in the component and takes the focus from the game; Update then counts the time down, Refresh
 * turns that state into texts and a visible or hidden close button, and Close hands the focus back
 * and reports the result. The banner has no height until Place is called, and its LateUpdate lays
 * it out again from the canvas scale.
 */
#include "sdk/SimulatedAd.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Service.h"
#include "engine/core/Time.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace sdk {

namespace {

// The features the cards tell about, one after another.
struct Card {
    const char* title;
    const char* line;
};
constexpr Card kCards[] = {
    {"Daily Challenge", "Three questions a day,\nagainst the clock"},
    {"Stuck on a picture?", "Reveal a letter, or clear\nthe tiles that do not belong"},
    {"Coin boxes", "Every tenth level you solve\nopens a box of coins"},
};
// Counts on across ads and across Runtimes, since it belongs to the process; Create reduces it
// modulo the number of cards.
int gNextCard = 0;

struct AdTextState : Service {
    AdTextTranslator translate;
};

// "Reward in {0}" with the number in place.
std::string AdTextWith(const std::string& english, int number) {
    // Translates before filling in the number, so the placeholder may stand anywhere in the
    // translated sentence: 5 turns "Reward in {0}" into "Reward in 5". A translation without the
    // placeholder gets the number added after a space, so the countdown stays visible.
    std::string text = AdText(english);
    auto at = text.find("{0}");
    return at == std::string::npos ? text + " " + std::to_string(number) : text.replace(at, 3, std::to_string(number));
}

const Color kBackdrop = Color::FromBytes(0x14, 0x10, 0x2e);
const Color kTag = Color::FromBytes(0xff, 0xd5, 0x4a);
const Color kInk = Color::FromBytes(0x2b, 0x1f, 0x5c);
const Color kSoft = Color::FromBytes(0xc9, 0xc2, 0xf0);

RectTransform* Rect(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}

GameObject* Child(Transform* parent, const char* name, Vector2 at, Vector2 size) {
    auto* go = GameObject::CreateUI(name, parent);
    Rect(go)->SetAnchoredPosition(at);
    Rect(go)->SetSizeDelta(size);
    return go;
}

Image* Picture(Transform* parent, const char* name, const char* sprite, Vector2 at, Vector2 size,
               Color tint) {
    auto* img = Child(parent, name, at, size)->AddComponent<Image>();
    if (sprite) {
        img->SetSprite(Resources::Load<Sprite>(sprite));
        if (img->sprite() && !img->sprite()->border().IsZero()) img->SetType(Image::Type::Sliced);
    }
    img->SetColor(tint);
    img->SetRaycastTarget(false);
    return img;
}

Text* Label(Transform* parent, const char* name, const std::string& s, int size, Vector2 at, Vector2 box,
            Color color, bool bold) {
    auto* text = Child(parent, name, at, box)->AddComponent<Text>();
    text->SetText(s);
    text->SetFontSize(size);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(color);
    if (bold) text->SetFontStyle(Text::FontStyle::Bold);
    text->SetRaycastTarget(false);
    return text;
}

// A root canvas of its own, above the game's, kept across scene loads.
GameObject* OverlayRoot(const char* name, int sortingOrder) {
    auto* root = GameObject::CreateUI(name);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    DontDestroyOnLoad(root);
    return root;
}

}  // namespace

void SetAdTextTranslator(AdTextTranslator translate) {
    if (Runtime::HasCurrent()) Runtime::Current().Service<AdTextState>().translate = std::move(translate);
}

std::string AdText(const std::string& english) {
    if (!Runtime::HasCurrent()) return english;
    const AdTextTranslator& translate = Runtime::Current().Service<AdTextState>().translate;
    if (!translate) return english;
    std::string text = translate(english);
    // An empty translation counts as missing, so a label never goes blank because of it.
    return text.empty() ? english : text;
}

// ---------------------------------------------------------------- placeholder

SimulatedAd* SimulatedAd::Create(AdFormat format, float seconds, Closed closed) {
    GameObject* root = OverlayRoot("SimulatedAd", kSortingOrder);
    Transform* ui = root->transform();

    // The backdrop takes every tap, so nothing reaches the game underneath.
    auto* back = GameObject::CreateUI("Backdrop", ui);
    Rect(back)->StretchToParent();
    auto* backImage = back->AddComponent<Image>();
    backImage->SetColor(kBackdrop);
    backImage->SetRaycastTarget(true);

    // Top: the advertisement tag and the countdown. Anchored to the top edge.
    auto* top = Child(ui, "Top", {0, -90}, {1080, 140});
    Rect(top)->SetAnchors({0.5f, 1}, {0.5f, 1});
    Picture(top->transform(), "Tag", "UI/panel", {-310, 0}, {400, 84}, kTag);
    Label(top->transform(), "TagText", AdText("Advertisement"), 40, {-310, 0}, {380, 80}, kInk, true);
    Text* countdown = Label(top->transform(), "Countdown", "", 40, {140, 0}, {420, 80}, kSoft, false);

    // The card.
    const Card& card = kCards[gNextCard++ % (sizeof(kCards) / sizeof(kCards[0]))];
    auto* cardGo = Child(ui, "Card", {0, 0}, {860, kCardHeight});
    Picture(cardGo->transform(), "Plate", "UI/panel", {0, 0}, {860, kCardHeight}, Color::white());
    Picture(cardGo->transform(), "Art", "UI/ad_card", {0, 130}, {560, 560}, Color::white());
    Label(cardGo->transform(), "Title", "Emblemix", 64, {0, 470}, {800, 90}, kInk, true);
    Label(cardGo->transform(), "Feature", AdText(card.title), 58, {0, -230}, {800, 90}, kInk, true);
    Label(cardGo->transform(), "Line", AdText(card.line), 42, {0, -360}, {800, 150}, kInk, false);
    Picture(cardGo->transform(), "Notice", "UI/panel", {0, -500}, {560, 70},
            Color::FromBytes(0xec, 0xe8, 0xff));
    Label(cardGo->transform(), "NoticeText", AdText("A sample advertisement"), 34, {0, -500}, {560, 66}, kInk, false);

    // Anchored to the bottom edge, under the card.
    Text* footer = Label(ui, "Footer", "", 40, {0, 110}, {1000, 90}, kSoft, false);
    Rect(footer->gameObject())->SetAnchors({0.5f, 0}, {0.5f, 0});

    // The close button, top right.
    // A direct child of the placeholder, so scripts reach it as @SimulatedAd/Close.
    auto* close = Child(ui, "Close", {420, -90}, {120, 120});
    Rect(close)->SetAnchors({0.5f, 1}, {0.5f, 1});
    auto* closeImage = close->AddComponent<Image>();
    closeImage->SetSprite(Resources::Load<Sprite>("UI/panel"));
    closeImage->SetType(Image::Type::Sliced);
    closeImage->SetColor(Color::FromBytes(0xff, 0xff, 0xff, 230));
    closeImage->SetRaycastTarget(true);
    auto* button = close->AddComponent<Button>();
    button->SetTargetGraphic(closeImage);
    Label(close->transform(), "X", "X", 56, {0, 0}, {110, 110}, kInk, true);

    auto* ad = root->AddComponent<SimulatedAd>();
    ad->format_ = format;
    // A negative length is taken as zero, and a zero length starts out completed, so the close
    // button is there from the first frame.
    ad->left_ = std::max(0.0f, seconds);
    ad->completed_ = ad->left_ <= 0;
    ad->onClosed_ = std::move(closed);
    ad->close_ = close;
    ad->countdown_ = countdown;
    ad->footer_ = footer;
    ad->card_ = cardGo;
    // The click handler holds only a weak reference, so a click that arrives after the component
    // is gone does nothing.
    WeakRef<SimulatedAd> self(ad);
    button->onClick.Add([self] {
        if (SimulatedAd* a = self.Get()) a->Close();
    });
    // Needed for an ad that starts completed: Update returns early for it and would never set its
    // texts or close button. The widget pointers must be assigned by now, as Refresh uses them
    // unchecked.
    ad->Refresh();

    // An activity on top: the game loses the focus until the ad is gone.
    if (Runtime::HasCurrent()) Runtime::Current().OnApplicationFocus(false);
    return ad;
}

void SimulatedAd::LateUpdate() {
    // The card fits between the top row and the footer, in a wide window too.
    const Canvas* canvas = Canvas::RootOf(transform());
    if (!canvas || !card_) return;
    // Works in canvas units and runs every frame, so a resized window is followed. A canvas 1920
    // high leaves 1540, more than the card's 1120, and the scale stays 1; at 1080 high, 700 is
    // left and the scale is 0.625. Below 0.3 it shrinks no further.
    float room = canvas->size().y - 2 * kEdgeRoom;
    float s = std::clamp(room / kCardHeight, 0.3f, 1.0f);
    card_->transform()->SetLocalScale({s, s, 1});
}

void SimulatedAd::Update() {
    if (closed_ || completed_) return;
    left_ -= Time::unscaledDeltaTime();
    if (left_ <= 0) {
        left_ = 0;
        completed_ = true;
    }
    Refresh();
}

void SimulatedAd::Refresh() {
    bool rewarded = format_ == AdFormat::Rewarded;
    // Rounded up, so 4.2 seconds left reads 5 and the last fraction still reads 1; zero is never
    // shown while counting.
    int shown = static_cast<int>(std::ceil(left_));
    if (completed_) {
        countdown_->SetText(rewarded ? AdText("Reward earned") : "");
        footer_->SetText(rewarded ? AdText("Close the ad to collect your reward") : "");
    } else {
        countdown_->SetText(AdTextWith(rewarded ? "Reward in {0}" : "Close in {0}", shown));
        footer_->SetText(rewarded ? AdText("Watch to the end for your reward") : "");
    }
    // A rewarded video may be left early (and pays nothing); an interstitial only at the end.
    close_->SetActive(rewarded || completed_);
}

void SimulatedAd::OnBack() {
    if (close_->activeSelf()) Close();
}

void SimulatedAd::Close() {
    // A second call does nothing, so the focus is returned and the callback runs only once per ad.
    if (closed_) return;
    closed_ = true;
    Destroy(gameObject());
    if (Runtime::HasCurrent()) Runtime::Current().OnApplicationFocus(true);
    // Called last, after the focus is back: a callback that opens another ad takes the focus again
    // through Create, and restoring it afterwards would undo that. A rewarded ad closed early
    // passes false.
    if (onClosed_) onClosed_(completed_);
}

// ---------------------------------------------------------------- banner strip

SimulatedBanner* SimulatedBanner::Create() {
    GameObject* root = OverlayRoot("SimulatedBanner", kSortingOrder);
    auto* strip = GameObject::CreateUI("Strip", root->transform());
    auto* plate = strip->AddComponent<Image>();
    plate->SetColor(Color::FromBytes(0x1d, 0x17, 0x40));
    // Taps go through: a screen that leaves no room for the strip stays usable under it.
    plate->SetRaycastTarget(false);
    // Laid out for a strip 150 units high, then scaled to the strip.
    auto* body = Child(strip->transform(), "Body", {0, 0}, {1080, 150});
    Picture(body->transform(), "Tag", "UI/panel", {-430, 0}, {190, 56}, kTag);
    Label(body->transform(), "TagText", AdText("Ad"), 30, {-430, 0}, {180, 52}, kInk, true);
    Label(body->transform(), "Line", AdText("Emblemix: a new challenge every day"), 38, {90, 0}, {820, 70},
          Color::white(), false);
    auto* banner = root->AddComponent<SimulatedBanner>();
    banner->strip_ = strip;
    return banner;
}

void SimulatedBanner::Place(int heightPx, int position) {
    heightPx_ = heightPx;
    position_ = position;
    LateUpdate();
}

void SimulatedBanner::LateUpdate() {
    const Canvas* canvas = Canvas::RootOf(transform());
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Window pixels to canvas units: 300 pixels at a scale factor of 2 make 150 units, and the
    // body below then keeps scale 1. Without a canvas, or with a scale that is not positive,
    // pixels count as units.
    float h = heightPx_ / (scale > 0 ? scale : 1.0f);
    auto* rt = Rect(strip_);
    bool top = position_ == 1;
    // Horizontal anchors 0 to 1 with no extra width span the whole window. Anchors and pivot share
    // one edge, so at offset zero the strip sits flush and grows inwards. Any position other than
    // 1 means the bottom.
    rt->SetAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
    rt->SetPivot({0.5f, top ? 1.0f : 0.0f});
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({0, h});
    if (strip_->transform()->childCount() > 0) {
        float s = h / 150.0f;
        // Child 0 is the Body made in Create; it has to stay the strip's first child for the
        // scaling to reach it.
        strip_->transform()->GetChild(0)->SetLocalScale({s, s, 1});
    }
}

}  // namespace sdk
