#pragma once
// Element tiles for reuse: a tile bound to an element under a parent, and back again.
#include <memory>

#include "Service/Elements/Element.h"

namespace Platform {
class RectTransform;
}
class ElementButton;

class IElementButtonPool {
public:
    virtual ~IElementButtonPool() = default;
    virtual ElementButton* Spawn(Platform::RectTransform* parent, std::shared_ptr<Element> element) = 0;
    virtual void Despawn(ElementButton* elementButton) = 0;
};
