/*
 * Shows a level number twice over, as a localized line and as up to four digit pictures.
 * UpdateTitle does the drawing, while static helpers supply the text, the digit count and the
 * digits. It takes the pictures from num and does not load them itself, so num has to be filled
 * beforehand.
 */
#include "game/ui/Title.h"

#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageService.h"

using namespace engine;

namespace emblemix {


int Title::DigitCount(int level) {
    if (level >= 1000) return 4;
    if (level >= 100) return 3;
    if (level >= 10) return 2;
    return 1;
}

std::array<int, 4> Title::Digits(int level) {
    // A negative level becomes 0 because % would keep its sign and give negative digits, which
    // UpdateTitle uses as indexes into num. 12345 keeps its last four digits, {2, 3, 4, 5}.
    int n = level < 0 ? 0 : level % 10000;
    return {n / 1000, n / 100 % 10, n / 10 % 10, n % 10};
}

std::string Title::LevelText(int level) {
    std::string format = Language::LanguageService::Localized("Level XXX", "Level {0}");
    std::string number = std::to_string(level);
    auto at = format.find("{0}");
    if (at == std::string::npos) return format + " " + number;
    return format.replace(at, 3, number);
}

std::array<std::shared_ptr<Sprite>, 10> Title::LoadDigits() {
    std::array<std::shared_ptr<Sprite>, 10> out{};
    for (int d = 0; d < 10; d++)
        out[static_cast<size_t>(d)] = Resources::Load<Sprite>("UI/digit_" + std::to_string(d));
    return out;
}

void Title::Awake() {
    ClaimSingleton(instance, this, SingletonRule::NewestWins);
}

void Title::OnDestroy() {
    ReleaseSingleton(instance, this);
}

void Title::UpdateTitle(int level) {
    if (levelText) levelText->SetText(level > 0 ? LevelText(level) : std::string());
    int shown = level > 0 ? DigitCount(level) : 0;
    std::array<int, 4> digits = Digits(level);
    // The shown digits are the last `shown` of the four, centred on the row.
    for (int i = 0; i < 4; i++) {
        Image* img = lvImg[static_cast<size_t>(i)];
        if (!img) continue;
        // For level 42, shown is 2, so images 2 and 3 get k = 0 and 1 and sit at x = -17 and 17
        // with a step of 34. When shown is 0, k is negative throughout and all the images are
        // hidden.
        int k = i - (4 - shown);
        bool on = k >= 0;
        img->gameObject()->SetActive(on);
        if (!on) continue;
        img->SetSprite(num[static_cast<size_t>(digits[static_cast<size_t>(i)])]);
        if (auto* rt = dynamic_cast<RectTransform*>(img->transform()))
            rt->SetAnchoredPosition({(k - (shown - 1) / 2.0f) * digitStep, rt->anchoredPosition().y});
    }
    if (gameObject()) gameObject()->SetActive(shown > 0);
}

}  // namespace emblemix
