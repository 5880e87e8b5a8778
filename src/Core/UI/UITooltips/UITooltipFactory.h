#pragma once
// Makes tooltips of one kind from their template, through the container so that their collaborators
// are filled in, as new objects under the tooltip container. Each tooltip serves one showing.
#include <stdexcept>
#include <utility>

#include "Platform/Di/DiContainer.h"
#include "Platform/Di/Template.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Scene/SceneObject.h"

template <class TTooltip> class UITooltipFactory {
public:
    UITooltipFactory(Platform::DiContainer& container, Platform::Template prefab,
                     Platform::ObjectRef<Platform::SceneObject> tooltipContainer)
        : _container(container), _prefab(std::move(prefab)), _tooltipContainer(std::move(tooltipContainer)) {}

    // A new, inactive tooltip. Throws std::runtime_error once the tooltip container is gone and
    // Platform::DiError when the template makes no TTooltip.
    TTooltip* Create() {
        Platform::SceneObject* parent = _tooltipContainer.Get();
        if (!parent) throw std::runtime_error("the tooltip container is gone");
        return Platform::InstantiateTemplate<TTooltip>(_prefab, &parent->Transform(), _container);
    }

    // Binds the factory of TTooltip (single, made on request) with its template and the container.
    static void Bind(Platform::DiContainer& container, Platform::Template prefab,
                     Platform::ObjectRef<Platform::SceneObject> tooltipContainer) {
        container.Bind<typename TTooltip::Factory>()
            .FromFactory([prefab = std::move(prefab), tooltipContainer](Platform::DiContainer& c) {
                return std::make_shared<typename TTooltip::Factory>(c, prefab, tooltipContainer);
            })
            .AsSingle();
    }

private:
    Platform::DiContainer& _container;
    Platform::Template _prefab;
    Platform::ObjectRef<Platform::SceneObject> _tooltipContainer;
};
