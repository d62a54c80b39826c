#pragma once
// Picks a text's font by the player's language. The game names four font roles; each maps
// to a free font shipped in the resources (copied from Debian's font packages), chosen so
// that every language of the language table is covered by every role:
//   ARLRDBD              -> Comfortaa Bold (rounded, like the role's face)
//   GenJyuuGothic_Bold   -> Noto Sans Bold
//   Arial_Unicode_Bold   -> DejaVu Sans Bold (the widest cover we ship)
//   AvenirNextLTPro_Bold -> Noto Sans Display Bold
// A font file that is missing falls back to the default font, so text still shows.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Font;
class Text;
}  // namespace engine

namespace emblemix {

class TextFont : public engine::Behaviour {
public:
    static constexpr std::string_view ARLRDBD = "ARLRDBD";
    static constexpr std::string_view GenJyuuGothic_Bold = "GenJyuuGothic_Bold";
    static constexpr std::string_view Arial_Unicode_Bold = "Arial_Unicode_Bold";
    static constexpr std::string_view AvenirNextLTPro_Bold = "AvenirNextLTPro_Bold";

    // Faces outside the four roles.
    enum class Role { Cjk };

    std::shared_ptr<engine::Font> fARLRDBD, fGenJyuuGothic_Bold, fArial_Unicode_Bold, fAvenirNextLTPro_Bold;

    // The role for a language: Russian, Japanese, Polish -> GenJyuuGothic_Bold; Czech,
    // Hungarian, Swedish -> AvenirNextLTPro_Bold; Korean, Thai -> Arial_Unicode_Bold;
    // English and every other language -> ARLRDBD.
    static std::string_view NameFor(std::string_view language);
    // The resource path a role is drawn with ("Fonts/Comfortaa-Bold", ...).
    static std::string ResourcePath(std::string_view fontName);
    // Loads the font of a role (the default font when the file is missing).
    static std::shared_ptr<engine::Font> Load(std::string_view fontName);
    // A face outside the roles: Cjk has the Chinese words of the test builds' log panel.
    static std::shared_ptr<engine::Font> LoadRole(Role role);
    // The font for the current language ("Language" in the profile).
    static std::shared_ptr<engine::Font> ForCurrentLanguage();
    // Of a letter tile's four role fields, the current language's, loaded into it the first
    // time it is asked for (the other roles' files stay unread: a keyboard loads one face).
    static const std::shared_ptr<engine::Font>& ForCurrentLanguage(std::shared_ptr<engine::Font>& arlrdbd,
                                                                   std::shared_ptr<engine::Font>& genJyuuGothic,
                                                                   std::shared_ptr<engine::Font>& arialUnicode,
                                                                   std::shared_ptr<engine::Font>& avenirNext);

    // Sets its text's font for the current language.
    void Awake() override;
};

}  // namespace emblemix
