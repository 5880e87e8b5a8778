#pragma once
// Scales a root canvas so that layouts made for a reference resolution fit the screen.
//
// In match-width-or-height mode the factor is 2^(a + (b - a) * w), with a = log2(screen width /
// reference width), b = log2(screen height / reference height) and w the match weight clamped to
// 0..1: weight 0 follows the width, 1 the height. The other modes leave the canvas unscaled.
#include "Platform/Math/Vector2.h"
#include "Platform/Scene/Component.h"

namespace Platform {

enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

class CanvasScaler : public Component {
public:
    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;

    float ScaleFactor(Vector2 screenSize) const;
};

} // namespace Platform
