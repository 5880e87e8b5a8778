/*
 * Resizes the object to its own layout sizes, one axis per call, and digests the settings and
 * sizes this depends on.
 */
#include "Platform/UI/ContentSizeFitter.h"

#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/LayoutUtility.h"

namespace Platform {

// Axis 0 is horizontal, anything else vertical. An unconstrained axis returns before the rect is
// touched.
void ContentSizeFitter::Fit(int axis) {
    const FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    if (fit == FitMode::Unconstrained) return;
    RectTransform& rect = Transform();
    const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                               : LayoutUtility::GetPreferredSize(rect, axis);
    rect.SetSizeWithCurrentAnchors(axis, size);
}

// The current size counts only on axes the fitter drives, so resizing an unconstrained axis leaves
// the digest unchanged.
std::size_t ContentSizeFitter::InputsDigest() const {
    std::size_t digest = 0;
    Mix(digest, static_cast<int>(horizontalFit));
    Mix(digest, static_cast<int>(verticalFit));
    // Set by the fitter itself; a change from elsewhere is put right.
    const Vector2 size = Transform().rect().size();
    if (horizontalFit != FitMode::Unconstrained) Mix(digest, size.x);
    if (verticalFit != FitMode::Unconstrained) Mix(digest, size.y);
    return digest;
}

} // namespace Platform
