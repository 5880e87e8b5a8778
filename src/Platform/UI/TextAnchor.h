#pragma once
// A place in a 3 x 3 grid over a rectangle: where texts align and where layout groups put their children.
namespace Platform {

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

} // namespace Platform
