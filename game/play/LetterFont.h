#pragma once
// The letter fonts of tiles, slots and the complete panel's letters. The game names four
// fonts by language; each name maps to a shipped font file here, in one place.
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Font;
}

namespace emblemix {

struct LetterFont {
    static constexpr std::string_view ARLRDBD = "ARLRDBD";
    static constexpr std::string_view GenJyuuGothic_Bold = "GenJyuuGothic_Bold";
    static constexpr std::string_view Arial_Unicode_Bold = "Arial_Unicode_Bold";
    static constexpr std::string_view AvenirNextLTPro_Bold = "AvenirNextLTPro_Bold";

    // The font name for a language: English and unknown languages -> ARLRDBD, Russian,
    // Japanese, Polish -> GenJyuuGothic_Bold, Czech, Hungarian, Swedish ->
    // AvenirNextLTPro_Bold, Korean, Thai -> Arial_Unicode_Bold.
    static std::string_view NameFor(std::string_view language);
    // The resource path a font name is drawn with. Every name maps to the shipped bold
    // DejaVu face ("Fonts/DejaVuSans-Bold"), which covers Latin, Cyrillic and Greek.
    static std::string ResourcePath(std::string_view fontName);
    // Loads the font a name maps to (the default font when it is missing).
    static std::shared_ptr<engine::Font> Load(std::string_view fontName);
    // The font for the current language ("Language" in the profile).
    static std::shared_ptr<engine::Font> ForCurrentLanguage();
};

}  // namespace emblemix
