#pragma once
// Makes the rating popup of one element under a parent, inactive and ready to open.
#include <memory>

namespace Platform {
class RectTransform;
}
class BasePopup;
class Element;

class IReportElementPopupFactory {
public:
    virtual ~IReportElementPopupFactory() = default;
    virtual BasePopup* Create(Platform::RectTransform* parent, std::shared_ptr<Element> element) = 0;
};
