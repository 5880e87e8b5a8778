#pragma once
// One flask of an element-pack card, with its count.
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace Platform {
class Image;
class Text;
} // namespace Platform

class ElementSkuView : public Platform::Component {
public:
    Platform::ObjectRef<Platform::Image> flaskImage;
    Platform::ObjectRef<Platform::Text> amountText;
};
