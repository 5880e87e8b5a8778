#pragma once
// A layout group that places its children side by side, left to right.
#include "Platform/UI/HorizontalOrVerticalLayoutGroup.h"

namespace Platform {

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

} // namespace Platform
