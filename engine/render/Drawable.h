#pragma once
// What the renderer draws, and how it finds it.
//
// Each frame the renderer asks DrawRoots for the trees to draw (engine/ui hands in its root
// canvases, in drawing order) and walks each depth-first in sibling order. On an active
// object it asks the enabled Drawables among its components, in component order, twice:
// first PrepareDraw (a clip for the object and everything below it, an outline for the
// object's graphics), then Draw, which draws through the DrawContext's primitives. So a new
// kind of widget derives from Drawable and draws itself; the renderer needs no change and
// knows nothing of the widget classes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Service.h"

namespace engine {

class DrawContext;
class GameObject;

class Drawable : public Behaviour {
public:
    // Before anything of the object is drawn. False when nothing of the object or below it
    // can show (a clip with nothing inside), so the renderer skips the whole subtree.
    virtual bool PrepareDraw(DrawContext& /*context*/) const { return true; }
    // `m` maps the object's local units to output pixels (y down).
    virtual void Draw(DrawContext& /*context*/, const Affine2D& /*m*/) const {}

protected:
    Drawable() { drawable_ = true; }
};

// One tree the renderer draws: its root and the scale from the root's units to screen pixels.
struct DrawRoot {
    GameObject* object = nullptr;
    float scale = 1;
};

// Per run: where the renderer gets its trees. Each source appends its roots in drawing
// order (later ones on top); sources are asked in the order they were added.
class DrawRoots : public Service {
public:
    using Source = void (*)(std::vector<DrawRoot>& out);
    // Adding a source twice keeps the first.
    void AddSource(Source source);
    void Collect(std::vector<DrawRoot>& out) const;

private:
    std::vector<Source> sources_;
};

}  // namespace engine
