#pragma once
// Binds an image widget to a per-language sprite "Language/" + language + key, with a
// sprite per language set by the scene for when there is no such resource.
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Sprite;
}

namespace emblemix {

class multiLangHanderSprite : public engine::Behaviour {
public:
    // Appended to "Language/" + language as it is, so it carries its own "/".
    std::string key;
    std::shared_ptr<engine::Sprite> English, Spanish, German, French, Portuguese, Italian, Polish, Dutch,
        Swedish;
    // The sprite last loaded from the resources (null when none was found).
    std::shared_ptr<engine::Sprite> lang;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Refresh(const std::string& type);
    // The scene-set sprite of a language; English's for any other language.
    const std::shared_ptr<engine::Sprite>& SpriteFor(const std::string& type) const;

private:
    int subscription_ = 0;
};

}  // namespace emblemix
