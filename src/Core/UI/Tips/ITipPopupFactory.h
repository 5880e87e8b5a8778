#pragma once
// Makes the hint tree popup of an element, inactive and with its tree built, ready to open.
#include <memory>
#include <string>

#include "Platform/Tasks/Task.h"

namespace Platform {
class RectTransform;
}
class BasePopup;
class Element;

class ITipPopupFactory {
public:
    virtual ~ITipPopupFactory() = default;
    virtual BasePopup* Create(Platform::RectTransform* parent, std::shared_ptr<Element> initialElement,
                              bool showNextButton) = 0;
    // The tree of an element known by its name: its picture is loaded first (not closed, Common).
    virtual Platform::Task<BasePopup*> Create(Platform::RectTransform* parent, std::string initialElement,
                                              bool showNextButton) = 0;
};
