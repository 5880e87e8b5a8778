#pragma once
// Makes the element pack popup for a set of received elements, inactive and ready to open.
#include <memory>
#include <vector>

namespace Platform {
class RectTransform;
}
class BasePopup;
class Element;

class IElementPackPopupFactory {
public:
    virtual ~IElementPackPopupFactory() = default;
    virtual BasePopup* Create(Platform::RectTransform* parent,
                              const std::vector<std::shared_ptr<Element>>& elements) = 0;
};
