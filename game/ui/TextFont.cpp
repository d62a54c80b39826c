/*
 * Turns the player's language into a font in three steps: language to role name, role name to
 * resource path, path to loaded font. ForCurrentLanguage and Awake both start from the language in
 * the profile. Awake applies the result to the Text on its own object once, so a later language
 * change does not reach that text through this class.
 */
#include "game/ui/TextFont.h"

#include "engine/core/GameObject.h"
#include "engine/res/Font.h"
#include "engine/res/Resources.h"
#include "engine/ui/Text.h"
#include "game/profile/MPrefs.h"

namespace emblemix {

// Matches the English language names exactly, case included; an empty or unknown name gets
// ARLRDBD. The returned view points at a static constant, so it stays valid after `language` is
// gone.
std::string_view TextFont::NameFor(std::string_view language) {
    if (language == "Russian" || language == "Japanese" || language == "Polish") return GenJyuuGothic_Bold;
    if (language == "Czech" || language == "Hungarian" || language == "Swedish") return AvenirNextLTPro_Bold;
    if (language == "Korean" || language == "Thai") return Arial_Unicode_Bold;
    return ARLRDBD;
}

std::string TextFont::ResourcePath(std::string_view fontName) {
    if (fontName == GenJyuuGothic_Bold) return "Fonts/NotoSans-Bold";
    if (fontName == AvenirNextLTPro_Bold) return "Fonts/NotoSansDisplay-Bold";
    if (fontName == Arial_Unicode_Bold) return "Fonts/DejaVuSans-Bold";
    return "Fonts/Comfortaa-Bold";
}

std::shared_ptr<engine::Font> TextFont::Load(std::string_view fontName) {
    return engine::Resources::Load<engine::Font>(ResourcePath(fontName));
}

// The role is ignored because Cjk is the sole enumerator; adding another means choosing the path
// here.
std::shared_ptr<engine::Font> TextFont::LoadRole(Role) {
    return engine::Resources::Load<engine::Font>("Fonts/DroidSansFallbackFull");
}

std::shared_ptr<engine::Font> TextFont::ForCurrentLanguage() {
    return Load(NameFor(MPrefs::GetLanguage()));
}

// Returns a reference to one of the caller's own slots, so it lives no longer than that slot.
// After a language change the next call may pick another slot, and the earlier font stays held in
// its own.
const std::shared_ptr<engine::Font>& TextFont::ForCurrentLanguage(std::shared_ptr<engine::Font>& arlrdbd,
                                                                  std::shared_ptr<engine::Font>& genJyuuGothic,
                                                                  std::shared_ptr<engine::Font>& arialUnicode,
                                                                  std::shared_ptr<engine::Font>& avenirNext) {
    std::string_view name = NameFor(MPrefs::GetLanguage());
    auto& font = name == GenJyuuGothic_Bold     ? genJyuuGothic
                 : name == AvenirNextLTPro_Bold ? avenirNext
                 : name == Arial_Unicode_Bold   ? arialUnicode
                                                : arlrdbd;
    // A slot that is already filled is kept, whether by an earlier call or by the caller.
    if (!font) font = Load(name);
    return font;
}

void TextFont::Awake() {
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    std::string_view name = NameFor(MPrefs::GetLanguage());
    auto& chosen = name == GenJyuuGothic_Bold     ? fGenJyuuGothic_Bold
                   : name == AvenirNextLTPro_Bold ? fAvenirNextLTPro_Bold
                   : name == Arial_Unicode_Bold   ? fArial_Unicode_Bold
                                                  : fARLRDBD;
    // A font set in the role's field beforehand wins over the shipped one; a font loaded here is
    // not stored back in the field.
    text->SetFont(chosen ? chosen : Load(name));
}

}  // namespace emblemix
