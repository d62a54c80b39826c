/*
 * Turns the target strings of a script into live objects, and converts points between canvas and
 * screen. ResolveTarget builds a test from the string, by class or by path, and Search applies it
 * depth first to the trees from AllRoots, so the first match in root and child order wins. The
 * coordinate functions share the topmost canvas and flip y, because design units count down from
 * the top while canvas and screen count up.
 */
#include "engine/script/Targets.h"

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::string ClassNameOf(const Behaviour& behaviour) {
    const char* mangled = typeid(behaviour).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer must release it with free,
    // not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                    std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Template arguments go first because they may hold "::" themselves: "a::List<b::Item>"
    // becomes "a::List", then "List". In the other order, "Item>" would be left.
    if (auto lt = name.find('<'); lt != std::string::npos) name.erase(lt);
    if (auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

std::vector<GameObject*> AllRoots() {
    auto& scenes = Runtime::Current().scenes();
    std::vector<GameObject*> roots;
    // There may be no active scene; the persistent roots are still returned then.
    if (scenes.active)
        for (auto* r : scenes.active->GetRootGameObjects()) roots.push_back(r);
    for (auto* r : scenes.persistent->GetRootGameObjects()) roots.push_back(r);
    return roots;
}

namespace {

// The parts are views into path, so its characters must outlive them. "A/B" gives "A" and "B"; a
// trailing slash adds no part, but a leading or doubled one adds an empty part.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        size_t slash = path.find('/');
        parts.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// Compares from the last part upwards: for "Panel/Button" the object must be "Button" and its
// parent "Panel", while anything above is ignored. An empty list would match every object;
// ResolveTarget rules that out by rejecting an empty target.
bool PathEndsWith(const GameObject* go, const std::vector<std::string_view>& parts) {
    for (size_t i = parts.size(); i-- > 0;) {
        if (!go || go->name() != parts[i]) return false;
        go = go->parentObject();
    }
    return true;
}

GameObject* Search(const std::function<bool(GameObject*)>& match, bool activeOnly) {
    std::function<GameObject*(GameObject*)> walk = [&](GameObject* g) -> GameObject* {
        // Returning here skips the whole subtree, so children of a destroyed object are not
        // visited either.
        if (g->IsDestroyed()) return nullptr;
        if (activeOnly && !g->activeInHierarchy()) return nullptr;
        if (match(g)) return g;
        for (auto& child : g->children())
            if (auto* found = walk(child.get())) return found;
        return nullptr;
    };
    for (auto* root : AllRoots())
        if (auto* found = walk(root)) return found;
    return nullptr;
}

GameObject* Below(GameObject* base, std::string_view rest, bool includeInactive) {
    // With no path left the base itself is the answer; its active state was already settled by
    // Search.
    if (rest.empty()) return base;
    Transform* t = base->transform()->Find(rest);
    if (!t) return nullptr;
    if (!includeInactive && !t->gameObject()->activeInHierarchy()) return nullptr;
    return t->gameObject();
}

}  // namespace

GameObject* ResolveTarget(std::string_view target, bool includeInactive) {
    if (target.empty()) return nullptr;
    if (target[0] == '@') {
        std::string_view spec = target.substr(1);
        size_t slash = spec.find('/');
        std::string_view cls = spec.substr(0, slash);
        // Only the first slash splits: "@Shop/Panel/Button" gives the class "Shop" and the rest
        // "Panel/Button".
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : spec.substr(slash + 1);
        auto hasClass = [&](GameObject* g) {
            for (auto& c : g->components()) {
                auto* b = dynamic_cast<Behaviour*>(c.get());
                if (!b || b->IsDestroyed()) continue;
                if (ClassNameOf(*b) == cls) return true;
                if (const char* alias = b->ScriptAlias(); alias && cls == alias) return true;
            }
            return false;
        };
        // The second pass accepts inactive bases and runs only with includeInactive. Each pass
        // tries just the first object that has the class; if the rest is not below it, the pass
        // finds nothing.
        for (bool activeOnly : {true, false}) {
            if (!activeOnly && !includeInactive) break;
            if (GameObject* base = Search(hasClass, activeOnly))
                if (GameObject* found = Below(base, rest, includeInactive)) return found;
        }
        return nullptr;
    }
    auto parts = Split(target);
    auto matches = [&](GameObject* g) { return PathEndsWith(g, parts); };
    // Searching active objects first keeps an inactive namesake earlier in the tree from being
    // chosen.
    if (GameObject* found = Search(matches, true)) return found;
    return includeInactive ? Search(matches, false) : nullptr;
}

bool ScreenCentreOf(const GameObject& object, Vector2& out) {
    const Canvas* canvas = Canvas::RootOf(object.transform());
    if (!canvas) return false;
    Vector2 world;
    if (auto* rt = dynamic_cast<RectTransform*>(object.transform())) {
        Vector2 corners[4];
        rt->GetWorldCorners(corners);
        // The midpoint of two opposite corners is the centre wherever the pivot lies; position()
        // alone would not ensure that.
        world = (corners[0] + corners[2]) * 0.5f;
    } else {
        world = object.transform()->position().xy();
    }
    out = canvas->CanvasToScreen(world);
    return true;
}

namespace {
const Canvas* TopCanvas() {
    auto all = Canvas::All();
    return all.empty() ? nullptr : all.back();
}
}  // namespace

Vector2 DesignToScreen(Vector2 design) {
    const Canvas* canvas = TopCanvas();
    // Without a canvas, design units are taken as pixels and only y is flipped.
    if (!canvas) return {design.x, static_cast<float>(Screen::height()) - design.y};
    Vector2 size = canvas->size();
    // On a canvas 1080 high, design y 100 becomes canvas y 980.
    return canvas->CanvasToScreen({design.x, size.y - design.y});
}

// Undoes DesignToScreen in reverse order: first to canvas units, then the flip.
Vector2 ScreenToDesign(Vector2 screen) {
    const Canvas* canvas = TopCanvas();
    if (!canvas) return {screen.x, static_cast<float>(Screen::height()) - screen.y};
    Vector2 world = canvas->ScreenToCanvas(screen);
    return {world.x, canvas->size().y - world.y};
}

}  // namespace engine
