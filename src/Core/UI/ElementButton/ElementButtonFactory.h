/*
 * Keeps the template together with the container that serves it, and makes a new tile on each
 * call.
 */
#pragma once
// Makes element tiles from their template through the container.
#include "Core/UI/ElementButton/IElementButtonFactory.h"
#include "Platform/Di/Template.h"

class ElementButtonFactory : public IElementButtonFactory {
public:
    ElementButtonFactory(Platform::DiContainer& container, Platform::Template elementButtonTemplate);
    ElementButton* Create(Platform::RectTransform* transform, std::shared_ptr<Element> element) override;

private:
    // Held by reference, so the container has to outlive the factory.
    Platform::DiContainer& _container;
    Platform::Template _template;
};
