/*
 * Walks the scene tree depth first and builds one JSON object per game object, with its children
 * nested inside. DumpScenes starts from the roots of the active scene and of the persistent one,
 * and DumpObject does the recursion. Keys that don't apply to an object, such as a text, a centre
 * or children, are left out rather than written as null.
 */
#include "engine/script/SceneDump.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneState.h"
#include "engine/script/Targets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
float Round1(float v) { return std::round(v * 10.0f) / 10.0f; }
}  // namespace

nlohmann::json DumpObject(const GameObject& object) {
    nlohmann::json j;
    j["name"] = object.name();
    j["active"] = object.activeSelf();
    j["activeInHierarchy"] = object.activeInHierarchy();
    nlohmann::json behaviours = nlohmann::json::array();
    for (auto& c : object.components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b) continue;
        behaviours.push_back(ClassNameOf(*b));
        // An object has one text key, so with several Text components the last one wins.
        if (auto* text = dynamic_cast<Text*>(b)) j["text"] = text->text();
        if (auto* image = dynamic_cast<Image*>(b)) {
            // Scaling first keeps four decimals instead of one: 0.33333 becomes 333.3, then
            // 0.3333.
            if (image->type() == Image::Type::Filled) j["fillAmount"] = Round1(image->fillAmount() * 1000) / 1000;
        }
    }
    j["behaviours"] = behaviours;
    Vector3 lp = object.transform()->localPosition();
    j["localPosition"] = {Round1(lp.x), Round1(lp.y)};
    Vector3 ls = object.transform()->localScale();
    // Three decimals by the same trick: 0.9876 becomes 98.8, then 0.988.
    j["localScale"] = {Round1(ls.x * 100) / 100, Round1(ls.y * 100) / 100};
    Vector2 centre;
    if (ScreenCentreOf(object, centre)) {
        Vector2 d = ScreenToDesign(centre);
        j["center"] = {Round1(d.x), Round1(d.y)};
        if (auto* rt = dynamic_cast<RectTransform*>(object.transform())) {
            Vector2 size = rt->size();
            j["size"] = {Round1(size.x), Round1(size.y)};
        }
    }
    nlohmann::json children = nlohmann::json::array();
    for (auto& child : object.children()) children.push_back(DumpObject(*child));
    if (!children.empty()) j["children"] = children;
    return j;
}

nlohmann::json DumpScenes() {
    auto& scenes = Runtime::Current().scenes();
    nlohmann::json j;
    j["scene"] = scenes.active ? scenes.active->name() : "";
    nlohmann::json roots = nlohmann::json::array();
    // Without an active scene, roots is still written, as an empty array. The persistent scene
    // below has no such check and must exist.
    if (scenes.active)
        for (auto* r : scenes.active->GetRootGameObjects()) roots.push_back(DumpObject(*r));
    j["roots"] = roots;
    nlohmann::json persistent = nlohmann::json::array();
    for (auto* r : scenes.persistent->GetRootGameObjects()) persistent.push_back(DumpObject(*r));
    j["persistent"] = persistent;
    return j;
}

}  // namespace engine
