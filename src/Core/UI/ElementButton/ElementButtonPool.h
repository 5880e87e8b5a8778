#pragma once
// The one pool of element tiles, a component of its own object: tiles placed under it wait in a
// first-in first-out queue; Spawn takes the oldest (or makes one when none waits), Despawn clears a
// tile and parks it under the pool. A tile destroyed while it waits is skipped.
#include <deque>
#include <memory>
#include <vector>

#include "Core/UI/ElementButton/IElementButtonPool.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Task.h"

class IElementButtonFactory;

class ElementButtonPool : public Platform::Component, public IElementButtonPool {
public:
    // Tiles placed under the pool by its template.
    std::vector<Platform::ObjectRef<ElementButton>> initialElementButtons;

    void Construct(std::shared_ptr<IElementButtonFactory> elementButtonFactory);

    // The first call queues the initial tiles in order; later calls do nothing. Completes at once.
    Platform::Task<> Init();
    bool IsInitialized() const { return _isInitialized; }
    std::size_t QueuedCount() const { return _elementButtons.size(); }

    ElementButton* Spawn(Platform::RectTransform* parent, std::shared_ptr<Element> element) override;
    void Despawn(ElementButton* elementButton) override;

private:
    std::shared_ptr<IElementButtonFactory> _elementButtonFactory;
    std::deque<Platform::ObjectRef<ElementButton>> _elementButtons;
    bool _isInitialized = false;
};
