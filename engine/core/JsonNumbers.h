#pragma once
// Numbers read from outside JSON (server documents, stored records) into C++ fields. A JSON
// number may be anything from -1e308 to 1e308, with or without a fraction; converting one
// that does not fit its field is undefined, and truncating a fraction silently changes what
// the document says. These say whether the number fits, so a reader can refuse it.
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace engine::jsonnumbers {

// A whole number from lo to hi (3 and 3.0 are whole, 2.9 is not), or nothing.
inline std::optional<long long> Whole(const nlohmann::json& j, long long lo, long long hi) {
    if (j.is_number_unsigned()) {
        auto u = j.get<unsigned long long>();
        if (hi < 0 || u > static_cast<unsigned long long>(hi)) return std::nullopt;
        auto v = static_cast<long long>(u);
        if (v < lo) return std::nullopt;
        return v;
    }
    if (j.is_number_integer()) {
        auto v = j.get<long long>();
        if (v < lo || v > hi) return std::nullopt;
        return v;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        // Compared as doubles before any conversion: the bounds are exact enough for the
        // ranges fields use (well inside 2^53).
        if (!std::isfinite(d) || d != std::floor(d)) return std::nullopt;
        if (d < static_cast<double>(lo) || d > static_cast<double>(hi)) return std::nullopt;
        return static_cast<long long>(d);
    }
    return std::nullopt;
}

// An int field: a whole number in the int range.
inline std::optional<int> Int(const nlohmann::json& j) {
    auto v = Whole(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!v) return std::nullopt;
    return static_cast<int>(*v);
}

// A float field: any finite number a float can hold.
inline std::optional<float> Float(const nlohmann::json& j) {
    if (!j.is_number()) return std::nullopt;
    double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(d);
}

}  // namespace engine::jsonnumbers
