#include "Core/UI/PreparingDesk/SpriteAnimation.h"

#include "Platform/Tasks/Waits.h"
#include "Platform/UI/Image.h"

using namespace Platform;

Task<> SpriteAnimation::RunAnimation(bool reverse) {
    return RunAsync(ObjectRef<SpriteAnimation>(this), reverse);
}

Task<> SpriteAnimation::RunAsync(ObjectRef<SpriteAnimation> self, bool reverse) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < self->sprites.size(); ++i)
        order.push_back(i);
    if (reverse)
        for (std::size_t i = self->sprites.size(); i-- > 0;)
            order.push_back(i);
    for (const std::size_t index : order) {
        if (!self) co_return;
        if (index >= self->sprites.size()) co_return;
        if (Image* target = self->image.Get()) target->sprite = self->sprites[index];
        co_await DelayFrame(std::max(1, self->frameDuration));
    }
}

Color SpriteAnimation::GetColor() const {
    return image ? image->color : Color::White();
}

void SpriteAnimation::SetColor(Color color) {
    if (image) image->color = color;
}
