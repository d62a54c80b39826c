#include "tools/contentgen/Catalog.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "tools/contentgen/Text.h"

namespace contentgen {
namespace {

using nlohmann::json;

json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string() + " (did npm ci run?)");
    try {
        return json::parse(in);
    } catch (const std::exception& e) {
        throw std::runtime_error("cannot parse " + file.string() + ": " + e.what());
    }
}

// Groups whose emoji picture things; of the people, smileys and symbols only the
// subgroups below do (body parts, jobs and storybook figures, sports, a few signs).
const std::set<std::string> kGroups{"animals-nature", "food-drink", "travel-places",
                                    "activities",     "objects",    "flags"};
const std::set<std::string> kExtraSubgroups{
    "body-parts",   "face-costume", "person",       "person-role", "person-fantasy", "person-activity",
    "person-sport", "heart",        "emotion",      "hand-prop",   "other-symbol",   "punctuation",
    "warning",      "transport-sign"};

// "woman astronaut" and "man astronaut" are "astronaut" drawn again: one picture to a
// player, so only the neutral one is a candidate.
bool GenderedTwin(const std::string& label, const std::set<std::string>& labels) {
    for (std::string_view prefix : {"man ", "woman ", "men ", "women "}) {
        if (!label.starts_with(prefix)) continue;
        std::string rest = label.substr(prefix.size());
        if (labels.count(rest) || labels.count("person " + rest) || labels.count("people " + rest)) return true;
    }
    for (std::string_view prefix : {"man: ", "woman: ", "person: "})
        if (label.starts_with(prefix)) return true;
    static const std::set<std::string> kTwins{"Mrs. Claus",  "mx claus",           "merman",
                                              "merperson",   "pregnant man",       "pregnant person",
                                              "man feeding baby", "person feeding baby", "woman feeding baby"};
    return kTwins.count(label) > 0;
}

// Twemoji names files by the lower-case code points, leaving out U+FE0F unless the
// sequence has a zero-width joiner; try both.
std::filesystem::path FindSvg(const std::filesystem::path& dir, std::string hex) {
    for (char& c : hex) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto full = dir / (hex + ".svg");
    if (std::filesystem::exists(full)) return full;
    std::string stripped;
    for (size_t at = 0; at < hex.size();) {
        size_t dash = hex.find('-', at);
        std::string part = hex.substr(at, dash == std::string::npos ? std::string::npos : dash - at);
        if (part != "fe0f") stripped += (stripped.empty() ? "" : "-") + part;
        if (dash == std::string::npos) break;
        at = dash + 1;
    }
    auto alt = dir / (stripped + ".svg");
    if (std::filesystem::exists(alt)) return alt;
    return {};
}

// "flag: France" -> "France"; other labels as they are.
std::string StripFlagPrefix(const std::string& label, bool flag) {
    if (!flag) return label;
    size_t colon = label.find(": ");
    return colon == std::string::npos ? label : label.substr(colon + 2);
}

std::string Slug(const std::string& label, bool flag) {
    std::string out = flag ? "flag-" : "";
    bool dash = false;
    for (char c : FoldAccents(Lower(label))) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            if (dash && !out.empty() && out.back() != '-') out += '-';
            out += c;
            dash = false;
        } else {
            dash = true;
        }
    }
    return out;
}

// OpenMoji draws things Unicode has no emoji for (a lawn mower, an iceberg), one
// consistent second art set. Only its own extras in the groups of things, under their
// private-use code points; its English annotation names them in every language (the
// reviewed list gives the answers).
void AddOpenMojiExtras(const std::filesystem::path& nodeModules, std::vector<Thing>& things) {
    static const std::set<std::string> kSubgroups{"animals-nature", "climate-environment", "emergency",
                                                  "food-drink",     "gardening",           "healthcare",
                                                  "objects",        "technology",          "travel-places"};
    auto dir = nodeModules / "openmoji";
    json data = ReadJson(dir / "data" / "openmoji.json");
    for (auto& e : data) {
        std::string hex = e.value("hexcode", "");
        if (e.value("group", "") != "extras-openmoji" || !kSubgroups.count(e.value("subgroups", ""))) continue;
        if (hex.size() != 4 || hex[0] != 'E') continue;  // private use: no emoji of Unicode's
        auto svg = dir / "color" / "svg" / (hex + ".svg");
        if (!std::filesystem::exists(svg)) continue;
        Thing t;
        t.hexcode = hex;
        t.group = "openmoji";
        t.subgroup = e.value("subgroups", "");
        for (Names& n : t.names) n.label = e.value("annotation", "");
        t.svg = svg;
        t.slug = Slug(t.names[kEnglish].label, false);
        things.push_back(std::move(t));
    }
}

// game-icons.net draws in one style, a dark silhouette, and has things no emoji shows
// (an anvil, a windmill, a xylophone). Most of its 4,000 drawings are game signs and
// fantasy weapons, so the set is a library to pick from: its things are named "gi:NAME"
// and only those the reviewed list keeps become levels (the rest are never reported as
// waiting for a review). The drawings come as path data in one JSON file; each is
// written out once as an SVG file of its own, in the set's folder of the build, with a
// little room around it like the emoji art.
void AddGameIcons(const std::filesystem::path& nodeModules, std::vector<Thing>& things) {
    auto dir = nodeModules / "@iconify-json" / "game-icons";
    json data = ReadJson(dir / "icons.json");
    json info = ReadJson(dir / "package.json");
    auto out = nodeModules.parent_path() / ("game-icons-" + info.value("version", std::string("0")));
    std::filesystem::create_directories(out);
    int width = data.value("width", 512), height = data.value("height", 512);
    for (auto& [name, icon] : data.at("icons").items()) {
        int w = icon.value("width", width), h = icon.value("height", height);
        int pad = std::max(w, h) / 14;
        std::string body = icon.value("body", "");
        for (size_t at; (at = body.find("currentColor")) != std::string::npos;) body.replace(at, 12, "#292F33");
        auto svg = out / (name + ".svg");
        if (!std::filesystem::exists(svg)) {
            std::ofstream file(svg, std::ios::binary);
            file << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" << -pad << " " << -pad << " "
                 << w + 2 * pad << " " << h + 2 * pad << "\" width=\"" << w + 2 * pad << "\" height=\""
                 << h + 2 * pad << "\">" << body << "</svg>";
            if (!file.flush()) throw std::runtime_error("cannot write " + svg.string());
        }
        Thing t;
        t.hexcode = "gi:" + name;
        t.group = "game-icons";
        std::string label = name;
        for (char& c : label)
            if (c == '-') c = ' ';
        for (Names& n : t.names) n.label = label;
        t.svg = svg;
        t.slug = name;
        things.push_back(std::move(t));
    }
}

}  // namespace

std::vector<Thing> LoadCatalog(const std::filesystem::path& nodeModules) {
    auto dataDir = nodeModules / "emojibase-data";
    auto svgDir = nodeModules / "@twemoji" / "svg";
    if (!std::filesystem::is_directory(svgDir))
        throw std::runtime_error("no Twemoji pictures in " + svgDir.string() + " (did npm ci run?)");

    json messages = ReadJson(dataDir / "en" / "messages.json");
    std::map<int, std::string> groupKeys, subgroupKeys;
    for (auto& g : messages.at("groups"))
        groupKeys[g.at("order").get<int>()] = g.at("key").get<std::string>();
    for (auto& s : messages.at("subgroups"))
        subgroupKeys[s.at("order").get<int>()] = s.at("key").get<std::string>();

    std::array<std::map<std::string, Names>, kLangCount> locales;
    json english;
    for (int lang = 0; lang < kLangCount; lang++) {
        json data = ReadJson(dataDir / kLocaleDirs[lang] / "data.json");
        for (auto& e : data) {
            Names n;
            n.label = e.value("label", "");
            for (auto& t : e.value("tags", json::array())) n.tags.push_back(t.get<std::string>());
            locales[lang][e.at("hexcode").get<std::string>()] = std::move(n);
        }
        if (lang == kEnglish) english = std::move(data);
    }

    std::set<std::string> labels;
    for (auto& e : english) labels.insert(e.value("label", ""));
    std::vector<Thing> things;
    for (auto& e : english) {
        if (!e.contains("group") || !e.contains("subgroup")) continue;
        Thing t;
        t.group = groupKeys[e.at("group").get<int>()];
        t.subgroup = subgroupKeys[e.at("subgroup").get<int>()];
        if (!kGroups.count(t.group) && !kExtraSubgroups.count(t.subgroup)) continue;
        if (t.group != "flags" && GenderedTwin(e.value("label", ""), labels)) continue;
        t.hexcode = e.at("hexcode").get<std::string>();
        t.order = e.value("order", 0);
        t.version = e.value("version", 0.0);
        bool complete = true;
        for (int lang = 0; lang < kLangCount; lang++) {
            auto it = locales[lang].find(t.hexcode);
            if (it == locales[lang].end() || it->second.label.empty()) {
                complete = false;
                break;
            }
            t.names[lang] = it->second;
            t.names[lang].label = StripFlagPrefix(t.names[lang].label, t.IsFlag());
        }
        if (!complete) continue;
        t.svg = FindSvg(svgDir, t.hexcode);
        if (t.svg.empty()) continue;  // newer than the pinned Twemoji
        t.slug = Slug(t.names[kEnglish].label, t.IsFlag());
        things.push_back(std::move(t));
    }
    if (things.size() < 500)
        throw std::runtime_error("only " + std::to_string(things.size()) +
                                 " usable emoji in the sources: not the pinned packages?");
    AddOpenMojiExtras(nodeModules, things);

    // "cat face" and "cat" are one thing to a player: keep one level, showing the face
    // while playing and the whole animal on the complete panel, named after the animal.
    // Likewise "oncoming bus" is only "bus" seen from the front.
    std::map<std::string, size_t> byLabel;
    for (size_t i = 0; i < things.size(); i++) byLabel[things[i].names[kEnglish].label] = i;
    std::vector<bool> drop(things.size(), false);
    for (size_t i = 0; i < things.size(); i++) {
        const std::string& label = things[i].names[kEnglish].label;
        constexpr std::string_view kFace = " face", kOncoming = "oncoming ";
        if (label.size() > kFace.size() && label.ends_with(kFace)) {
            auto base = byLabel.find(label.substr(0, label.size() - kFace.size()));
            if (base != byLabel.end() && !drop[base->second]) {
                Thing& whole = things[base->second];
                whole.fullSvg = whole.svg;
                whole.svg = things[i].svg;
                drop[i] = true;
            }
        } else if (label.starts_with(kOncoming) && byLabel.count(label.substr(kOncoming.size()))) {
            drop[i] = true;
        }
    }
    std::vector<Thing> kept;
    for (size_t i = 0; i < things.size(); i++)
        if (!drop[i]) kept.push_back(std::move(things[i]));
    // After the faces are joined to their animals: the set has a "clown" of its own.
    AddGameIcons(nodeModules, kept);
    return kept;
}

}  // namespace contentgen
