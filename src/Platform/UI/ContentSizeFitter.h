#pragma once
// Sizes its own object to the layout sizes its other components report (typically a layout group on a
// scroll view's content, or a text): along each axis, unconstrained (left alone), the minimum size or
// the preferred size. The size is set with the current anchors, so the pivot stays put and the object
// grows away from it.
#include "Platform/UI/LayoutController.h"

namespace Platform {

class ContentSizeFitter final : public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

protected:
    std::size_t InputsDigest() const override;

private:
    void Fit(int axis);
};

} // namespace Platform
