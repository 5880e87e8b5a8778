/*
 * Adds flasks to an element-pack card, one for each call, made from a template under the card's
 * flask container.
 */
#include "Core/UI/Shop/PackProductView.h"

#include <stdexcept>

#include "Core/UI/Shop/ElementSkuView.h"
#include "Platform/Di/DiContainer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

using namespace Platform;

void PackProductView::SetElementSku(std::shared_ptr<Sprite> sprite, int amount) {
    // container has to be set before the first call; a missing template or parent throws as well.
    if (!elementSkuViewPrefab || !elementSkuContainer || !container)
        throw std::runtime_error("PackProductView: no flask template");
    auto* view = InstantiateTemplate<ElementSkuView>(elementSkuViewPrefab, &elementSkuContainer->Transform(),
                                                     *container);
    if (view->flaskImage) view->flaskImage->sprite = std::move(sprite);
    if (view->amountText) view->amountText->text = std::to_string(amount);
    // Switched on last, once the picture and count are in place.
    view->Object().SetActive(true);
}
