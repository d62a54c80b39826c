/*
 * Turns layout tables into widget objects and finds them again by path. Built::Add first logs what
 * CheckRows finds wrong, then AddRows walks the rows in order, Make creates and places each
 * object, and a row's part is built beneath it at once. Paths join parent and name with slashes,
 * and the same joining serves checking, building and moving, so a path means the same in each.
 * Parents must come before their children, because a parent is looked up among the objects built
 * so far.
 */
#include "game/ui/Layout.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageService.h"
#include "game/ui/SceneKit.h"

using namespace engine;

namespace emblemix::layout {

namespace {

std::string Join(std::string_view prefix, std::string_view name) {
    // An empty side adds no slash: "" and "TopBar" give "TopBar", while "TopBar" and "PauseBtn"
    // give "TopBar/PauseBtn".
    if (prefix.empty()) return std::string(name);
    if (name.empty()) return std::string(prefix);
    return std::string(prefix) + "/" + std::string(name);
}

// Takes the owner's picture and text when the row is a Given row of a part.
const Row& ArtSource(const Row& row, const Row* owner) {
    // The row's own picture wins over the owner's. Only the row that directly placed the part is
    // consulted, not that row's own owner.
    return (row.flags & Given) && owner && row.art.empty() ? *owner : row;
}
const Row& TextSource(const Row& row, const Row* owner) {
    // Either a key or a literal text of its own is enough to keep the owner's text out.
    return (row.flags & Given) && owner && !row.key && !row.text ? *owner : row;
}

void Place(RectTransform* rt, const Row& row) {
    switch (row.anchor) {
        case Anchor::Center:
            rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            break;
        case Anchor::Stretch:
            rt->StretchToParent();
            // Returns before position, size and Feet are applied, since the parent's box decides
            // everything here.
            return;
        case Anchor::Top:
            rt->SetAnchors({0.5f, 1}, {0.5f, 1});
            break;
        case Anchor::Bottom:
            rt->SetAnchors({0.5f, 0}, {0.5f, 0});
            break;
        case Anchor::TopLeft:
            rt->SetAnchors({0, 1}, {0, 1});
            break;
        case Anchor::BottomRight:
            rt->SetAnchors({1, 0}, {1, 0});
            break;
    }
    rt->SetAnchoredPosition(row.at);
    rt->SetSizeDelta(row.size);
    // The pivot is touched only for Feet, so Reposition with a row lacking that flag leaves the
    // pivot as it was built.
    if (row.flags & Feet) rt->SetPivot({0.5f, 0});
}

Image* MakeImage(GameObject* go, const Row& row, const Row* owner) {
    auto* img = go->AddComponent<Image>();
    img->SetSprite(SpriteOf(ArtSource(row, owner).art));
    bool bordered = img->sprite() && !img->sprite()->border().IsZero();
    if (bordered || (row.flags & Sliced)) img->SetType(Image::Type::Sliced);
    // Comes after the 9-slice choice because it replaces the image type: a bordered picture with
    // FillLeft ends up filled, not sliced.
    if (row.flags & FillLeft) {
        img->SetType(Image::Type::Filled);
        img->SetFillMethod(Image::FillMethod::Horizontal);
        img->SetFillOrigin(Image::Left);
        img->SetFillAmount(0);
    }
    if (row.flags & KeepAspect) img->SetPreserveAspect(true);
    if (row.color != palette::Role::None) img->SetColor(palette::Of(row.color));
    // Other images let taps through, so decoration drawn over a button does not block it.
    img->SetRaycastTarget(row.kind == Kind::Button || (row.flags & Raycast));
    return img;
}

void MakeLabel(GameObject* go, const Row& row, const Row* owner) {
    auto* text = go->AddComponent<Text>();
    text->SetText(TextOf(TextSource(row, owner)));
    text->SetFontSize(row.fontSize);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(palette::Of(row.color));
    // A label on a button must not take the tap meant for the button's face.
    text->SetRaycastTarget(false);
    if (!(row.flags & Plain)) text->SetFontStyle(Text::FontStyle::Bold);
    scenekit::ShrinkToFit(text);
    if (row.outline.color != palette::Role::None) {
        auto* o = go->AddComponent<Outline>();
        o->SetEffectColor(palette::Of(row.outline.color));
        // The outline is offset equally both ways with y negated: 2 px gives (2, -2).
        o->SetEffectDistance({row.outline.px, -row.outline.px});
    }
}

// Collects the problems of a table and, by recursion, of its parts. All levels share `paths`,
// which holds the full paths of the rows seen so far.
void CheckRows(Table rows, const std::string& prefix, bool inPart, std::set<std::string>& paths,
               std::vector<std::string>& out) {
    for (const Row& row : rows) {
        std::string name = row.name ? row.name : "";
        std::string parent = Join(prefix, row.parent ? row.parent : "");
        std::string path = Join(parent, name);
        auto problem = [&](const std::string& what) { out.push_back("\"" + path + "\": " + what); };
        if (name.empty() || name.find('/') != std::string::npos) problem("a name must be one word of a path");
        // The prefix itself needs no lookup, being the table's top. A parent listed further down
        // is not in `paths` yet, so it is reported as well as an unknown one.
        if (parent != prefix && !paths.count(parent))
            problem("parent \"" + parent + "\" is not an earlier row");
        // The path is recorded even when the row has other problems, so its children are not
        // reported for a missing parent too.
        if (!paths.insert(path).second) problem("a second row with this path");
        if (row.kind == Kind::Label && row.fontSize <= 0) problem("a label without a font size");
        if (row.art.from == Art::From::File && (!row.art.path || !*row.art.path))
            problem("a picture file without a path");
        if ((row.flags & Given) && !inPart) problem("Given outside a part");
        if (!row.part.empty()) CheckRows(row.part, path, true, paths, out);
    }
}

std::string PathOf(const Row& row) {
    return Join(row.parent ? row.parent : "", row.name ? row.name : "");
}

}  // namespace

// Visits only the table's own rows, not those in their parts. A path that is not found is logged
// and skipped, and the rest still move.
void Reposition(Transform* root, Table rows) {
    if (!root) return;
    for (const Row& row : rows) {
        std::string path = PathOf(row);
        auto* rt = dynamic_cast<RectTransform*>(root->Find(path));
        if (!rt) {
            Log::Warning("layout: nothing built at \"" + path + "\" to move");
            continue;
        }
        Place(rt, row);
    }
}

// Compares each wanted path with every row of `from`; a path that `from` lacks adds nothing. The
// copied rows still point at the original names, texts and parts, so those must outlive the
// result.
std::vector<Row> RowsAt(Table from, Table rows) {
    std::vector<Row> out;
    for (const Row& row : rows) {
        std::string path = PathOf(row);
        for (const Row& r : from)
            if (PathOf(r) == path) out.push_back(r);
    }
    return out;
}

std::string TextOf(const Row& row) {
    std::string_view text = row.text ? row.text : "";
    // With a key, the literal text is handed over as the fallback. Without one, the literal text
    // is itself the key, and an empty translation counts as none.
    if (row.key && *row.key) return Language::LanguageService::Localized(row.key, text);
    const auto& strings = *Language::LanguageService::Strings;
    if (auto it = strings.find(text); it != strings.end() && !it->second.empty()) return it->second;
    return std::string(text);
}

std::shared_ptr<Sprite> SpriteOf(const Art& art) {
    switch (art.from) {
        case Art::From::None:
            return nullptr;
        case Art::From::File:
            return art.path ? Resources::Load<Sprite>(art.path) : nullptr;
        case Art::From::Round:
            return gameart::RoundButton(art.icon, art.face);
        case Art::From::Pill:
            return gameart::PillButton(art.pill);
        case Art::From::Drawn:
            return gameart::Draw(art.picture, art.variant);
    }
    return nullptr;
}

std::vector<std::string> Problems(Table rows) {
    std::vector<std::string> out;
    // Starts empty on each call, so repeated paths are found within one table, not between tables
    // added separately.
    std::set<std::string> paths;
    CheckRows(rows, "", false, paths, out);
    return out;
}

Built::Built(Transform* parent) : parent_(parent) {}

void Built::Add(Table rows, std::string_view under) {
    // Problems are logged but do not stop the build.
    for (const std::string& p : Problems(rows)) Log::Errorf("layout: ", p);
    // `under` must name a row from an earlier Add; otherwise the lookup logs it and nothing is
    // built.
    Transform* parent = under.empty() ? parent_ : At(under);
    if (!parent) return;
    std::vector<GameObject*> hide;
    AddRows(rows, std::string(under), parent, nullptr, hide);
    // Switched off last, so the rows under a hidden one are built like any other.
    for (GameObject* go : hide) go->SetActive(false);
}

void Built::AddRows(Table rows, const std::string& prefix, Transform* top, const Row* owner,
                    std::vector<GameObject*>& hide) {
    for (const Row& row : rows) {
        std::string parentPath = Join(prefix, row.parent);
        // The top is passed in because the root has no entry in `objects_`. In a part placed by
        // "card", a row without a parent has the path "card" here and goes straight under that
        // object.
        Transform* parent = parentPath == prefix ? top : At(parentPath);
        // A row without its parent is skipped along with its part, and rows naming it as parent
        // then fail the same way.
        if (!parent) continue;
        GameObject* go = Make(row, owner, parent);
        std::string path = Join(parentPath, row.name);
        // `emplace` keeps the first object of a repeated path; a later one is still created but
        // cannot be reached by path.
        objects_.emplace(path, go);
        if (row.flags & Hidden) hide.push_back(go);
        // This row becomes the owner whose picture and text the part's Given rows take.
        if (!row.part.empty()) AddRows(row.part, path, go->transform(), &row, hide);
    }
}

GameObject* Built::Make(const Row& row, const Row* owner, Transform* parent) {
    auto* go = GameObject::CreateUI(row.name, parent);
    Place(static_cast<RectTransform*>(go->transform()), row);
    switch (row.kind) {
        case Kind::Node:
            break;
        case Kind::Image:
            MakeImage(go, row, owner);
            break;
        case Kind::Button: {
            Image* face = MakeImage(go, row, owner);
            auto* button = go->AddComponent<Button>();
            button->SetTargetGraphic(face);
            if (row.flags & NoTint) button->SetTransition(Selectable::Transition::None);
            break;
        }
        case Kind::Label:
            MakeLabel(go, row, owner);
            break;
    }
    return go;
}

GameObject* Built::operator[](std::string_view path) const {
    // The map's transparent comparison lets a string_view be looked up without making a string.
    auto it = objects_.find(path);
    if (it != objects_.end()) return it->second;
    Log::Errorf("layout: no row \"", path, "\"");
    return nullptr;
}

Transform* Built::At(std::string_view path) const {
    GameObject* go = (*this)[path];
    return go ? go->transform() : nullptr;
}

// Defined here so that the header's Get template can log without including Log.h.
void Built::MissingComponent(std::string_view path) const {
    Log::Errorf("layout: \"", path, "\" lacks the component asked for");
}

}  // namespace emblemix::layout
