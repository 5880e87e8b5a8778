#pragma once
// A layout group that places its children one below the other, top to bottom.
#include "Platform/UI/HorizontalOrVerticalLayoutGroup.h"

namespace Platform {

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

} // namespace Platform
