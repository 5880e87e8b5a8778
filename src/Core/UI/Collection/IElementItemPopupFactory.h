#pragma once
// Makes the details card of one element under a parent, inactive and ready to open.
#include <memory>

namespace Platform {
class RectTransform;
}
class BasePopup;
class Element;

class IElementItemPopupFactory {
public:
    virtual ~IElementItemPopupFactory() = default;
    virtual BasePopup* Create(Platform::RectTransform* parent, std::shared_ptr<Element> element) = 0;
};
