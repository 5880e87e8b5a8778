/*
 * Plays a list of sprites on one image by writing out the order of indices first and then showing
 * them one by one.
 */
#include "Core/UI/PreparingDesk/SpriteAnimation.h"

#include "Platform/Tasks/Waits.h"
#include "Platform/UI/Image.h"

using namespace Platform;

Task<> SpriteAnimation::RunAnimation(bool reverse) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < sprites.size(); ++i)
        order.push_back(i);
    // With three sprites the order becomes 0, 1, 2, 2, 1, 0.
    if (reverse)
        for (std::size_t i = sprites.size(); i-- > 0;)
            order.push_back(i);
    for (const std::size_t index : order) {
        // Checked again because the list may shrink during a wait.
        if (index >= sprites.size()) co_return;
        if (Image* target = image.Get()) target->sprite = sprites[index];
        // A frameDuration of zero or less still waits one frame.
        co_await DelayFrame(std::max(1, frameDuration), Tasks().Token());
    }
}

Color SpriteAnimation::GetColor() const {
    return image ? image->color : Color::White();
}

void SpriteAnimation::SetColor(Color color) {
    if (image) image->color = color;
}
