#pragma once
// The machine's four positions: as many open as the player record says (read at start, then raised
// by later records; nothing closes a slot again). Placed tiles are made by the tile factory and
// destroyed again, never pooled. Tapping a placed tile takes it out; tapping a closed slot offers
// another slot (the add-slot popup).
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/Events/Event.h"
#include "Platform/Events/Subscription.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Tasks/Task.h"
#include "Service/Elements/Element.h"

class ElementButton;
class IElementButtonFactory;
class ISoundService;
class IUserService;
class PopupHub;
class PreparingGridSlot;
class User;

class PreparingGridSlots : public Platform::Component {
public:
    static constexpr int Positions = 4;

    bool isLockClickable = true;

    void Construct(std::shared_ptr<IElementButtonFactory> elementButtonFactory,
                   std::shared_ptr<ISoundService> soundService, std::shared_ptr<IUserService> userService,
                   PopupHub* popupHub);

    // The placed tiles in position order, empty positions skipped.
    std::vector<ElementButton*> Elements() const;
    // Into the first empty position; nothing when all four hold a tile.
    void Add(std::shared_ptr<Element> element);
    void Clear();
    void OnUserUpdated(const std::shared_ptr<const User>& user);

    int NumberOfSlots() const { return _numberOfSlots; }
    PreparingGridSlot* Slot(int position) const;
    ElementButton* TileAt(int position) const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ApplyInitialCount(int count);
    void OnClosedSlotClicked(int position);
    void Remove(int position);
    static Platform::Task<> StartAsync(Platform::ObjectRef<PreparingGridSlots> self);

    std::shared_ptr<IElementButtonFactory> _elementButtonFactory;
    std::shared_ptr<ISoundService> _soundService;
    std::shared_ptr<IUserService> _userService;
    Platform::ObjectRef<PopupHub> _popupHub;
    std::array<Platform::ObjectRef<ElementButton>, Positions> _elements;
    std::vector<Platform::ObjectRef<PreparingGridSlot>> _slots;
    int _numberOfSlots = 2;
    Platform::Subscription _userSubscription;
    std::vector<Platform::Subscription> _listeners;
};
