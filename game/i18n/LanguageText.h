#pragma once
// A text widget showing one key of one localization file.
#include <string>

#include "engine/core/Component.h"

namespace emblemix::Language {

class LanguageText : public engine::Behaviour {
public:
    std::string File;  // group id (file name without extension)
    std::string Key;
    std::string Value;  // the text shown

    // The text becomes the file's entry; without one it keeps its design-time text.
    void Start() override;
};

}  // namespace emblemix::Language
