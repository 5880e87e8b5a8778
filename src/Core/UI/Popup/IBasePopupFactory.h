#pragma once
// Makes a popup of one type under a given parent.
namespace Platform {
class RectTransform;
}

template <class TPopup> class IBasePopupFactory {
public:
    virtual ~IBasePopupFactory() = default;
    virtual TPopup* Create(Platform::RectTransform* parent) = 0;
};
