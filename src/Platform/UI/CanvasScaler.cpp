/*
 * Blends the width and height ratios in log space to get one scale factor.
 */
#include "Platform/UI/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Platform {

float CanvasScaler::ScaleFactor(Vector2 screenSize) const {
    if (screenMatchMode != ScreenMatchMode::MatchWidthOrHeight) return 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0)
        return 1;
    const double a = std::log2(static_cast<double>(screenSize.x / referenceResolution.x));
    const double b = std::log2(static_cast<double>(screenSize.y / referenceResolution.y));
    const double w = std::clamp(static_cast<double>(matchWidthOrHeight), 0.0, 1.0);
    // Ratios 2 and 0.5 give a = 1 and b = -1, so weight 0.5 yields 1; a linear blend would yield
    // 1.25.
    return static_cast<float>(std::pow(2.0, a + (b - a) * w));
}

} // namespace Platform
