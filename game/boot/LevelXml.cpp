/*
 * Turns an enciphered text resource into a parsed XML document and finds level elements in it.
 * Load fetches, deciphers and hands the text to Parse; a caller then passes the document to
 * LevelCount, Level or Levels, and reads fields with ChildText. The nodes handed out are handles
 * into that document, so it must outlive them and must not be reloaded while they are in use.
 */
#include "game/boot/LevelXml.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"
#include "game/boot/TextJiami.h"

namespace emblemix {

using engine::Log;

bool LevelXml::Load(std::string_view resourcePath, pugi::xml_document& doc) {
    // Cleared first, so that a failed load cannot leave the caller with the levels of an earlier
    // document.
    doc.reset();
    auto asset = engine::Resources::Load<engine::TextAsset>(resourcePath);
    if (!asset) {
        Log::Errorf("LevelXml: no resource \"", resourcePath, "\"");
        return false;
    }
    // Checked before deciphering, so an oversized resource costs no further work or memory.
    if (asset->bytes().size() > kMaxBytes) {
        Log::Errorf("LevelXml: \"", resourcePath, "\" has ", asset->bytes().size(),
                    " bytes, more than a level file can");
        return false;
    }
    std::string text = TextJiami::Decrypt(asset->text());
    // An empty result is the failure signal here, so a resource that deciphers to no text is
    // refused as well.
    if (text.empty()) {
        Log::Errorf("LevelXml: \"", resourcePath, "\" does not decipher");
        return false;
    }
    return Parse(text, resourcePath, doc);
}

bool LevelXml::Parse(std::string_view text, std::string_view name, pugi::xml_document& doc) {
    doc.reset();
    // load_buffer parses a private copy, so the document stays valid after Load's local text is
    // gone.
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    if (!result) {
        Log::Errorf("LevelXml: \"", name, "\" is not XML: ", result.description(), " at byte ",
                    result.offset);
        // pugixml keeps whatever it parsed before the error; the reset keeps callers from reading
        // half a document.
        doc.reset();
        return false;
    }
    if (!doc.document_element()) {
        Log::Errorf("LevelXml: \"", name, "\" has no root element");
        return false;
    }
    return true;
}

int LevelXml::LevelCount(const pugi::xml_document& doc) {
    int n = 0;
    for (pugi::xml_node child : doc.document_element().children())
        if (child.type() == pugi::node_element) n++;
    return n;
}

pugi::xml_node LevelXml::Level(const pugi::xml_document& doc, int n) {
    std::string name = "Level-" + std::to_string(n);
    return doc.document_element().child(name.c_str());
}

// The result has one entry per element child, so numbers beyond that count are dropped. With
// children Level-1, Level-2 and Level-5 it has three entries: the third is empty and Level-5 is
// left out.
std::vector<pugi::xml_node> LevelXml::Levels(const pugi::xml_document& doc) {
    std::vector<pugi::xml_node> levels(static_cast<size_t>(LevelCount(doc)));
    constexpr std::string_view prefix = "Level-";
    for (pugi::xml_node child : doc.document_element().children()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view name = child.name();
        if (!name.starts_with(prefix)) continue;
        name.remove_prefix(prefix.size());
        size_t n = 0;
        auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
        // "Level-01" is not "Level-1", as a lookup by name would not find it either.
        if (ec != std::errc() || end != name.data() + name.size() || name.empty() || name[0] == '0') continue;
        // The emptiness test keeps the first of two children with the same number, matching what
        // Level finds by name.
        if (n >= 1 && n <= levels.size() && !levels[n - 1]) levels[n - 1] = child;
    }
    return levels;
}

// pugixml's null handles make this work for an empty node too: a missing level or child yields "".
std::string LevelXml::ChildText(pugi::xml_node level, const char* name) {
    return level.child(name).text().get();
}

}  // namespace emblemix
