/*
 * Splits a string into text and tag tokens in one left-to-right pass. Tokenize looks for each '<',
 * has ParseTag judge the candidate on its own, then applies the one rule that needs context: a
 * closing tag counts only while a tag of its kind is open. PlainText is built on the same tokens,
 * so both agree on what is a tag. Token text is a view into the caller's string, which must
 * outlive the tokens.
 */
#include "engine/render/RichText.h"

#include <array>
#include <utility>
#include <cctype>

namespace engine {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Unquote(std::string_view v) {
    // The length check keeps a lone quote from counting as both ends of a pair.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool TagFromName(std::string_view name, RichTag& tag) {
    static constexpr std::pair<std::string_view, RichTag> kTags[] = {
        {"color", RichTag::Color}, {"size", RichTag::Size}, {"b", RichTag::Bold}, {"i", RichTag::Italic}};
    for (const auto& [n, t] : kTags)
        if (n == name) {
            tag = t;
            return true;
        }
    return false;
}

// The tag at s[i] ('<'), or false when it is not a valid one (then it is shown as typed).
bool ParseTag(std::string_view s, size_t i, RichToken& tag) {
    size_t end = s.find('>', i);
    if (end == std::string_view::npos) return false;
    std::string_view inner = s.substr(i + 1, end - i - 1);
    // A second '<' before the '>' rejects this start only: in "<<b>" the first '<' stays text, and
    // Tokenize then finds "<b>" at the next one.
    if (inner.empty() || inner.find('<') != std::string_view::npos) return false;
    tag.text = s.substr(i, end - i + 1);
    if (inner[0] == '/') {
        tag.kind = RichToken::Kind::Close;
        return TagFromName(Lower(inner.substr(1)), tag.tag);
    }
    tag.kind = RichToken::Kind::Open;
    size_t eq = inner.find('=');
    // Without '=', eq is npos and substr takes all of inner as the name.
    if (!TagFromName(Lower(inner.substr(0, eq)), tag.tag)) return false;
    // Colour and size need their value; bold and italic take none.
    bool valued = tag.tag == RichTag::Color || tag.tag == RichTag::Size;
    if (valued != (eq != std::string_view::npos)) return false;
    if (!valued) return true;
    std::string_view value = Unquote(inner.substr(eq + 1));
    if (tag.tag == RichTag::Color) {
        if (!value.empty() && value[0] == '#') return Color::TryParseHtml(value, tag.color);
        return RichText::NamedColor(Lower(value), tag.color);
    }
    // Four digits at most keep n within 9999, so the sum below can't overflow; "0012" gives 12,
    // while "0" fails the final check.
    if (value.empty() || value.size() > 4) return false;
    int n = 0;
    for (char c : value) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        n = n * 10 + (c - '0');
    }
    tag.size = n;
    return n >= 1;
}

}  // namespace

bool RichText::NamedColor(std::string_view name, Color& out) {
    struct Named {
        std::string_view name;
        Color color;
    };
    // As in CSS, green is the half-bright 128 and lime the full 255.
    static constexpr Named kNames[] = {
        {"black", Color::FromBytes(0, 0, 0)},      {"white", Color::FromBytes(255, 255, 255)},
        {"red", Color::FromBytes(255, 0, 0)},      {"green", Color::FromBytes(0, 128, 0)},
        {"lime", Color::FromBytes(0, 255, 0)},     {"blue", Color::FromBytes(0, 0, 255)},
        {"yellow", Color::FromBytes(255, 255, 0)}, {"orange", Color::FromBytes(255, 165, 0)},
        {"cyan", Color::FromBytes(0, 255, 255)},   {"magenta", Color::FromBytes(255, 0, 255)},
        {"purple", Color::FromBytes(128, 0, 128)}, {"grey", Color::FromBytes(128, 128, 128)},
        {"gray", Color::FromBytes(128, 128, 128)}, {"brown", Color::FromBytes(165, 42, 42)},
    };
    for (const Named& n : kNames)
        if (n.name == name) {
            out = n.color;
            return true;
        }
    return false;
}

std::vector<RichToken> RichText::Tokenize(std::string_view text) {
    std::vector<RichToken> out;
    // Indexed by the enum's value, so its size must grow with RichTag. Kinds are counted apart, so
    // "<b><i></b></i>" is four valid tags.
    std::array<int, 4> open{};  // per RichTag
    size_t textStart = 0;       // of the text not yet handed out
    auto flushText = [&](size_t end) {
        if (end <= textStart) return;
        RichToken t;
        t.text = text.substr(textStart, end - textStart);
        out.push_back(t);
    };
    for (size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i)) {
        RichToken tag;
        if (!ParseTag(text, i, tag)) {
            // textStart stays put, so the rejected '<' goes out with the surrounding text:
            // "<b>x</i></b>" gives Open, "x</i>", Close.
            i++;
            continue;
        }
        int& depth = open[static_cast<size_t>(tag.tag)];
        if (tag.kind == RichToken::Kind::Close && depth == 0) {
            i++;  // nothing of its kind to close: shown as typed
            continue;
        }
        depth += tag.kind == RichToken::Kind::Open ? 1 : -1;
        // Must run before textStart moves, so the text ahead of the tag comes out first.
        flushText(i);
        out.push_back(tag);
        i += tag.text.size();
        textStart = i;
    }
    flushText(text.size());
    return out;
}

std::string RichText::PlainText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const RichToken& t : Tokenize(text))
        if (t.kind == RichToken::Kind::Text) out += t.text;
    return out;
}

}  // namespace engine
