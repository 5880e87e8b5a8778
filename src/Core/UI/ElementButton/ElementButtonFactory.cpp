/*
 * Builds a tile from the template under the given parent, then binds its element and switches it
 * on.
 */
#include "Core/UI/ElementButton/ElementButtonFactory.h"

#include "Core/UI/ElementButton/ElementButton.h"

using namespace Platform;

ElementButtonFactory::ElementButtonFactory(DiContainer& container, Template elementButtonTemplate)
    : _container(container), _template(std::move(elementButtonTemplate)) {}

ElementButton* ElementButtonFactory::Create(RectTransform* transform, std::shared_ptr<Element> element) {
    auto* tile = InstantiateTemplate<ElementButton>(_template, transform, _container);
    // Null is accepted: the tile then shows the unknown name.
    tile->SetElement(std::move(element));
    tile->Object().SetActive(true);
    return tile;
}
