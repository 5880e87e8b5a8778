#pragma once
// A card with a picture: hint, blueprint, gold and energy products.
#include "Core/UI/Shop/BaseProductView.h"

namespace Platform {
class Image;
}

class ProductView : public BaseProductView {
public:
    Platform::ObjectRef<Platform::Image> iconImage;
};
