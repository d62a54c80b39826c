/*
 * Registers the credits panel, loads its text and reflows that text for a scrolling page. Text and
 * Reflowed are static and independent of the panel's state; the output of the first suits the
 * input of the second.
 */
#include "game/menus/CreditsPanel.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"
#include "game/panels/PanelManager.h"

using namespace engine;

namespace emblemix {

void CreditsPanel::Awake() {
    ClaimSingleton(single, this, SingletonRule::NewestWins);
    PanelManager::Register(PanelKind::Credits, this);
    // Hidden only after registering, so PanelManager already knows the panel while it is inactive.
    gameObject()->SetActive(false);
}

void CreditsPanel::OnDestroy() {
    PanelManager::Unregister(PanelKind::Credits, this);
    ReleaseSingleton(single, this);
}

void CreditsPanel::Close() {
    // Stacked over the settings: closing it grows them back.
    if (Expected(PanelManager::single)) PanelManager::single->CloseCreditsPanel(0.3f);
}

std::string CreditsPanel::Text() {
    if (Resources::Resolve(kCreditsResource, TextAsset::ResourceExtensions()))
        if (auto asset = Resources::Load<TextAsset>(kCreditsResource)) return std::string(asset->text());
    Log::Error("Credits: CREDITS.txt is missing from the resources");
    return "CREDITS.txt is missing.";
}

// Works line by line, collecting indented lines in `paragraph` until something ends it. "Fonts", "
// by A", "  and B." become "Fonts" and "by A and B.".
std::string CreditsPanel::Reflowed(std::string_view text) {
    std::vector<std::string> lines;
    std::string paragraph;
    // A view into the caller's text, which outlives the loop.
    std::string_view lastPiece;
    auto flush = [&] {
        if (!paragraph.empty()) lines.push_back(std::move(paragraph));
        // A moved-from string has an unspecified value, so it is cleared before reuse.
        paragraph.clear();
    };
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const size_t start = line.find_first_not_of(' ');
        if (start == std::string_view::npos) {
            flush();
            // Runs of blank lines shrink to one, and blanks before the first text vanish.
            if (!lines.empty() && !lines.back().empty()) lines.emplace_back();
        } else if (start == 0) {
            flush();
            lines.emplace_back(line);
        } else {
            // A finished sentence or an address ends its line; the next piece starts anew.
            if (!paragraph.empty() && (paragraph.back() == '.' || lastPiece.starts_with("http"))) flush();
            if (!paragraph.empty()) paragraph += ' ';
            lastPiece = line.substr(start);
            paragraph += lastPiece;
        }
    }
    // The last paragraph has no following line to end it.
    flush();
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

}  // namespace emblemix
