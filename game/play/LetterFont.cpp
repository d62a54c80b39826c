#include "game/play/LetterFont.h"

#include "engine/res/Font.h"
#include "engine/res/Resources.h"
#include "game/profile/MPrefs.h"

namespace emblemix {

std::string_view LetterFont::NameFor(std::string_view language) {
    if (language == "Russian" || language == "Japanese" || language == "Polish") return GenJyuuGothic_Bold;
    if (language == "Czech" || language == "Hungarian" || language == "Swedish") return AvenirNextLTPro_Bold;
    if (language == "Korean" || language == "Thai") return Arial_Unicode_Bold;
    return ARLRDBD;
}

std::string LetterFont::ResourcePath(std::string_view fontName) {
    // We ship one bold face; the names stay so that a language can get its own file later.
    (void)fontName;
    return "Fonts/DejaVuSans-Bold";
}

std::shared_ptr<engine::Font> LetterFont::Load(std::string_view fontName) {
    return engine::Resources::Load<engine::Font>(ResourcePath(fontName));
}

std::shared_ptr<engine::Font> LetterFont::ForCurrentLanguage() {
    return Load(NameFor(MPrefs::GetLanguage()));
}

}  // namespace emblemix
