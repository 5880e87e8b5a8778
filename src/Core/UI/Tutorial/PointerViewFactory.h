#pragma once
// The factory of a walkthrough pointer view (arrow, finger): makes the view from its template
// through the container and attaches it under a parent, at the parent's origin and at scale one.
#include <utility>

#include "Platform/Di/Template.h"
#include "Platform/Scene/RectTransform.h"

template <class View> class PointerViewFactory {
public:
    PointerViewFactory(Platform::DiContainer& container, Platform::Template prefab)
        : _container(&container), _template(std::move(prefab)) {}

    View* Create(Platform::RectTransform* parent) const {
        View* view = Platform::InstantiateTemplate<View>(_template, parent, *_container);
        Platform::RectTransform& t = view->Transform();
        t.SetParent(parent, true);
        t.anchoredPosition = {0, 0};
        t.localScale = {1, 1};
        return view;
    }

private:
    Platform::DiContainer* _container;
    Platform::Template _template;
};
