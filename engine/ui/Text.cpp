#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace engine {
namespace {

struct MeasurerState : Service {
    Text::Measurer measurer;
};
Text::Measurer& GlobalMeasurer() { return Runtime::Current().Service<MeasurerState>().measurer; }



}  // namespace

void Text::SetMeasurer(Measurer measurer) {
    GlobalMeasurer() = std::move(measurer);
}
bool Text::HasMeasurer() {
    return static_cast<bool>(GlobalMeasurer());
}

std::string Text::PlainText() const { return supportRichText_ ? RichText::PlainText(text_) : text_; }

namespace {
// A rough size for when no renderer is installed (headless tools): average glyph
// width about half the font size.
Vector2 Estimate(const Text& t, float wrapWidth) {
    std::string plain = t.PlainText();
    float charW = t.fontSize() * 0.55f, lineH = t.fontSize() * 1.2f * t.lineSpacing();
    float widest = 0;
    int lines = 0;
    size_t start = 0;
    while (true) {
        size_t nl = plain.find('\n', start);
        std::string_view para =
            std::string_view(plain).substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        float w = Utf8::GraphemeCount(para) * charW;
        int wrapped = (wrapWidth > 0 && w > wrapWidth) ? static_cast<int>(std::ceil(w / wrapWidth)) : 1;
        widest = std::max(widest, wrapWidth > 0 ? std::min(w, wrapWidth) : w);
        lines += wrapped;
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return {widest, lines * lineH};
}
}  // namespace

float Text::preferredWidth() const {
    auto& m = GlobalMeasurer();
    return m ? m(*this, 0).x : Estimate(*this, 0).x;
}

float Text::preferredHeight() const {
    float wrap = 0;
    if (horizontalOverflow_ == HorizontalWrapMode::Wrap)
        if (auto* rt = rectTransform()) wrap = std::max(1.0f, rt->rect().width);
    auto& m = GlobalMeasurer();
    return m ? m(*this, wrap).y : Estimate(*this, wrap).y;
}

}  // namespace engine
