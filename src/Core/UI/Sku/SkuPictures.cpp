/*
 * Sets an icon from a list by index, checking both ends first, so that a short or empty list is
 * not read out of range.
 */
#include "Core/UI/Sku/SkuPictures.h"

#include "Platform/Log/Log.h"
#include "Platform/UI/Image.h"

using namespace Platform;

void ShowSkuPicture(ObjectRef<Image>& icon, const std::vector<std::shared_ptr<Sprite>>& sprites, int index,
                    const char* view) {
    if (index < 0 || static_cast<std::size_t>(index) >= sprites.size()) {
        Log::Error("{}: its template has {} pictures, none at {}", view, sprites.size(), index);
        return;
    }
    if (icon) icon->sprite = sprites[static_cast<std::size_t>(index)];
}
