#pragma once
// Sizes that layout groups and content size fitters read from a child.
#include "engine/core/Component.h"

namespace engine {

class RectTransform;

// Implemented by components that know how big they want to be (text, images, groups).
// A negative value means "no opinion".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    // Higher priority wins when several components on one object answer.
    virtual int layoutPriority() const { return 0; }
};

// Overrides the sizes of the other components on its object (values < 0 are ignored),
// or takes the object out of its parent's layout.
class LayoutElement : public Behaviour, public ILayoutElement {
public:
    bool ignoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool on) { ignoreLayout_ = on; }
    float minWidth() const override { return minWidth_; }
    float preferredWidth() const override { return preferredWidth_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return 1; }
    void SetMinWidth(float v) { minWidth_ = v; }
    void SetPreferredWidth(float v) { preferredWidth_ = v; }
    void SetFlexibleWidth(float v) { flexibleWidth_ = v; }
    void SetMinHeight(float v) { minHeight_ = v; }
    void SetPreferredHeight(float v) { preferredHeight_ = v; }
    void SetFlexibleHeight(float v) { flexibleHeight_ = v; }

private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1, preferredWidth_ = -1, flexibleWidth_ = -1;
    float minHeight_ = -1, preferredHeight_ = -1, flexibleHeight_ = -1;
};

// Combined sizes of an object, from every enabled ILayoutElement on it (highest priority
// answer, largest value within a priority). Axis: 0 horizontal, 1 vertical.
namespace LayoutUtility {
float GetMinSize(const RectTransform* rect, int axis);
// At least the min size.
float GetPreferredSize(const RectTransform* rect, int axis);
float GetFlexibleSize(const RectTransform* rect, int axis);
// Whether any enabled component answers (otherwise a layout uses the rect's own size).
bool HasLayoutElement(const RectTransform* rect);
bool IgnoresLayout(const RectTransform* rect);
}  // namespace LayoutUtility

}  // namespace engine
