/*
 * Switches one grid position between its closed and its open art. SetOpened chooses which image
 * object is active, while SetActive changes just the alpha of both, so hiding a slot under a tile
 * does not alter what IsOpened reports. Open crossfades from one art to the other.
 */
#include "Core/UI/PreparingDesk/PreparingGridSlot.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/SceneTweens.h"
#include "Platform/Tween/UITweens.h"
#include "Platform/UI/Image.h"

using namespace Platform;

void PreparingGridSlot::SetActive(bool active) {
    const Color color = Color::White().WithAlpha(active ? 1.f : 0.f);
    if (openSlotImage) openSlotImage->color = color;
    if (closedSlotImage) closedSlotImage->color = color;
}

void PreparingGridSlot::SetOpened(bool opened) {
    if (openSlotImage) openSlotImage->Object().SetActive(opened);
    if (closedSlotImage) closedSlotImage->Object().SetActive(!opened);
}

bool PreparingGridSlot::IsOpened() const {
    return openSlotImage && openSlotImage->Object().activeSelf();
}

Task<> PreparingGridSlot::Open() {
    Image* open = openSlotImage.Get();
    Image* closed = closedSlotImage.Get();
    if (!open || !closed) co_return;
    open->Object().SetActive(true);
    open->color = Color::White().WithAlpha(0);
    TweenManager* tweens = SceneTweens::Find(Object());
    if (tweens) {
        // Both tweens start before either is awaited, so the fades overlap and take 0.5 s
        // together, not 1 s.
        auto fadeOut = UITweens::ColorTo(*tweens, *closed, Color::White().WithAlpha(0), OpenDuration);
        auto fadeIn = UITweens::ColorTo(*tweens, *open, Color::White(), OpenDuration);
        co_await fadeOut.AwaitCompletion();
        co_await fadeIn.AwaitCompletion();
    }
    // Looked up again because the images may have gone during the waits. Without a tween manager
    // these lines set the end state at once.
    if (Image* o = openSlotImage.Get()) o->color = Color::White();
    if (Image* c = closedSlotImage.Get()) c->Object().SetActive(false);
}
