#pragma once
// Makes element tiles from the tile template.
#include <memory>

#include "Service/Elements/Element.h"

namespace Platform {
class RectTransform;
}
class ElementButton;

class IElementButtonFactory {
public:
    virtual ~IElementButtonFactory() = default;
    // A new tile under `transform`, injected, bound to the element and active.
    virtual ElementButton* Create(Platform::RectTransform* transform, std::shared_ptr<Element> element) = 0;
};
