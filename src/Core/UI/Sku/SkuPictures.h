#pragma once
// Shows the picture at `index` of a view's pictures; a template with too few logs it and keeps its own.
#include <memory>
#include <vector>

#include "Platform/Scene/ObjectRef.h"
#include "Platform/UI/Sprite.h"

namespace Platform {
class Image;
}

void ShowSkuPicture(Platform::ObjectRef<Platform::Image>& icon,
                    const std::vector<std::shared_ptr<Platform::Sprite>>& sprites, int index,
                    const char* view);
