#pragma once
// What a pooled list or grid reads of its scroll view and content layout group along the scrolling
// axis: the content, the viewport's length (its own rectangle without a viewport), padding and spacing.
#include "Platform/Scene/RectTransform.h"
#include "Platform/UI/HorizontalOrVerticalLayoutGroup.h"
#include "Platform/UI/ScrollRect.h"

struct ScrollGeometry {
    const Platform::ScrollRect* scrollRect;
    const Platform::HorizontalOrVerticalLayoutGroup* contentGroup;
    const Platform::RectTransform& ownTransform;

    bool Vertical() const { return scrollRect && scrollRect->vertical; }
    Platform::RectTransform* Content() const { return scrollRect ? scrollRect->content() : nullptr; }
    float ViewportLength() const {
        const Platform::RectTransform* view = scrollRect ? scrollRect->viewport() : nullptr;
        const Platform::Vector2 size = (view ? *view : ownTransform).rect().size();
        return Vertical() ? size.y : size.x;
    }
    float PaddingStart() const {
        if (!contentGroup) return 0;
        return Vertical() ? contentGroup->padding.top : contentGroup->padding.left;
    }
    float PaddingEnd() const {
        if (!contentGroup) return 0;
        return Vertical() ? contentGroup->padding.bottom : contentGroup->padding.right;
    }
    float Spacing() const { return contentGroup ? contentGroup->spacing : 0; }
};
