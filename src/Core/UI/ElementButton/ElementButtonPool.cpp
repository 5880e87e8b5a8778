/*
 * Keeps element tiles for reuse, so new elements can be shown without making a tile each time.
 * Init queues the template's tiles, Spawn binds one to an element and moves it under the caller's
 * parent, and Despawn hides, clears and parks it again. The queue holds ObjectRefs, which read as
 * empty once their tile is destroyed. Construct has to run before a Spawn that finds the queue
 * empty, since only then is the factory needed.
 */
#include "Core/UI/ElementButton/ElementButtonPool.h"

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/ElementButton/IElementButtonFactory.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/SceneObject.h"

using namespace Platform;

namespace {

// Moves under a new parent keeping the local placement values.
void Reparent(ElementButton& tile, RectTransform* parent) {
    RectTransform& t = tile.Transform();
    // Copied before SetParent, so the old numbers can be written back whatever the move does to
    // them.
    const Vector2 position = t.anchoredPosition, size = t.sizeDelta, scale = t.localScale;
    const Vector2 anchorMin = t.anchorMin, anchorMax = t.anchorMax, pivot = t.pivot;
    t.SetParent(parent);
    t.anchorMin = anchorMin;
    t.anchorMax = anchorMax;
    t.pivot = pivot;
    t.anchoredPosition = position;
    t.sizeDelta = size;
    t.localScale = scale;
}

} // namespace

void ElementButtonPool::Construct(std::shared_ptr<IElementButtonFactory> elementButtonFactory) {
    _elementButtonFactory = std::move(elementButtonFactory);
}

Task<> ElementButtonPool::Init() {
    if (_isInitialized) return CompletedTask();
    for (const auto& tile : initialElementButtons)
        if (tile) _elementButtons.push_back(tile);
    _isInitialized = true;
    return CompletedTask();
}

ElementButton* ElementButtonPool::Spawn(RectTransform* parent, std::shared_ptr<Element> element) {
    // Drops destroyed tiles at the front only; one further back stays, and counts in QueuedCount,
    // until it gets there.
    while (!_elementButtons.empty() && !_elementButtons.front())
        _elementButtons.pop_front();
    ElementButton* tile = nullptr;
    if (_elementButtons.empty()) {
        if (!_elementButtonFactory) throw std::runtime_error("The element tile pool has no factory");
        tile = _elementButtonFactory->Create(parent, std::move(element));
    } else {
        tile = _elementButtons.front().Get();
        _elementButtons.pop_front();
        tile->SetElement(std::move(element));
        Reparent(*tile, parent);
    }
    tile->Object().SetActive(true);
    return tile;
}

void ElementButtonPool::Despawn(ElementButton* elementButton) {
    if (!elementButton) return;
    // A tile queued twice would be handed to two callers, so the queue is searched first.
    for (const auto& queued : _elementButtons)
        if (queued.Get() == elementButton) {
            Log::Error("An element tile was given back to the pool twice");
            return;
        }
    elementButton->Object().SetActive(false);
    elementButton->Clear();
    Reparent(*elementButton, &Transform());
    _elementButtons.emplace_back(elementButton);
}
