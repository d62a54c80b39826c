/*
 * Holds unique, non-null root-source callbacks and has them append to one list, which Collect does
 * not clear first.
 */
#include "engine/render/Drawable.h"

#include <algorithm>

namespace engine {

void DrawRoots::AddSource(Source source) {
    if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void DrawRoots::Collect(std::vector<DrawRoot>& out) const {
    for (Source source : sources_) source(out);
}

}  // namespace engine
