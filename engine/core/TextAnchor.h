#pragma once
// Where content sits inside a rect: text alignment and layout child alignment.
namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0, 0.5 or 1 along x (left..right) and y (top..bottom, as layout reads it).
inline float TextAnchorX(TextAnchor a) {
    return static_cast<int>(a) % 3 * 0.5f;
}
inline float TextAnchorYFromTop(TextAnchor a) {
    return static_cast<int>(a) / 3 * 0.5f;
}

}  // namespace engine
