#pragma once
// A combo card: its items as reward-item views and a picture chosen by the product id.
#include <string>
#include <vector>

#include "Core/UI/Shop/ComboIcon.h"
#include "Core/UI/Shop/ProductView.h"

class ComboProductView : public ProductView {
public:
    Platform::ObjectRef<Platform::SceneObject> skuContainer;
    Platform::ObjectRef<Platform::Image> icon;
    std::vector<ComboIcon> comboIcons;

    // The entry of `comboIcons` for the product; any other id keeps the template's picture.
    void SetIcon(const std::string& productName);
    // The entry's index for a product id; -1 for none.
    static int IconIndex(const std::string& productName);
};
