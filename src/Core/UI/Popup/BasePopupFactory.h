#pragma once
// Makes popups of one type from their template, under a given parent and inactive: the template
// builds the popup's tree, then the popup takes its collaborators from the container (Inject). An
// area binds its popups with BindPopup (Core/UI/Popup/BindPopup.h).
#include <utility>

#include "Core/UI/Popup/IBasePopupFactory.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Di/Template.h"
#include "Platform/Scene/SceneObject.h"

template <class TPopup> class BasePopupFactory : public IBasePopupFactory<TPopup> {
public:
    BasePopupFactory(Platform::DiContainer& container, Platform::Template basePopupFactoryPrefab)
        : _container(container), _basePopupFactoryPrefab(std::move(basePopupFactoryPrefab)) {}

    // Throws Platform::DiError when the template is missing or makes no TPopup.
    TPopup* Create(Platform::RectTransform* parent) override {
        TPopup* popup = Platform::InstantiateTemplate<TPopup>(_basePopupFactoryPrefab, parent, _container);
        popup->Inject(_container);
        popup->Object().SetActive(false);
        return popup;
    }

private:
    Platform::DiContainer& _container;
    Platform::Template _basePopupFactoryPrefab;
};
