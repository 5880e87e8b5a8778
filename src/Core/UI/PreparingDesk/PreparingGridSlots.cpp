/*
 * Keeps the grid's slots in step with the player's slot count and places element tiles on them.
 * Start collects the child slots, shows the default count, then reads the user record and
 * subscribes to its updates, so Construct has to run first for that record to be read. _slots and
 * _elements share one index, the position: Add fills the first free one and hides the slot's art,
 * while Remove and Clear free it and show the art again.
 */
#include "Core/UI/PreparingDesk/PreparingGridSlots.h"

#include <algorithm>

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/ElementButton/IElementButtonFactory.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Core/UI/PreparingDesk/PreparingGridSlot.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Service/Sound/ISoundService.h"
#include "Service/Sound/SoundServiceExtensions.h"
#include "Service/User/IUserService.h"

using namespace Platform;

namespace {

// The grid has four positions; a record outside them opens none or all.
int Clamped(int count) {
    // For example, 7 becomes 4 and -1 becomes 0.
    return std::clamp(count, 0, PreparingGridSlots::Positions);
}

} // namespace

void PreparingGridSlots::Construct(std::shared_ptr<IElementButtonFactory> elementButtonFactory,
                                   std::shared_ptr<ISoundService> soundService,
                                   std::shared_ptr<IUserService> userService, PopupHub* popupHub) {
    _elementButtonFactory = std::move(elementButtonFactory);
    _soundService = std::move(soundService);
    _userService = std::move(userService);
    _popupHub = popupHub;
}

void PreparingGridSlots::Start() {
    _slots.clear();
    // The order of the children defines the positions used everywhere else in this class.
    for (const auto& child : Object().Children())
        if (auto* slot = child->GetComponent<PreparingGridSlot>()) _slots.emplace_back(slot);
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        const int position = static_cast<int>(i);
        // Open slots get a listener too: whether a tap counts is decided at click time, because
        // the number of open slots can change later.
        if (Button* button = _slots[i]->button.Get())
            _listeners.push_back(
                button->onClick.AddListener([this, position] { OnClosedSlotClicked(position); }));
    }
    // Gives the grid a definite state before the record arrives: with the default of 2, positions
    // 0 and 1 are opened and 2 and 3 closed.
    ApplyInitialCount(_numberOfSlots);
    StartAsync(ObjectRef<PreparingGridSlots>(this)).Forget();
}

// Works through a reference instead of this, because the component may be destroyed while GetUser
// is pending; self is tested again after the wait.
Task<> PreparingGridSlots::StartAsync(ObjectRef<PreparingGridSlots> self) {
    if (!self->_userService) co_return;
    try {
        auto user = co_await self->_userService->GetUser(false);
        if (!self) co_return;
        // The handler holds a raw pointer, so OnDestroy has to end this subscription.
        self->_userSubscription = self->_userService->OnUserUpdated.Subscribe(
            [raw = self.Get()](const std::shared_ptr<const User>& updated) { raw->OnUserUpdated(updated); });
        if (user) self->ApplyInitialCount(user->UserSettings.NumberOfSlots);
    } catch (const std::exception& e) {
        Log::Error("The machine could not read the player's slot count: {}", e.what());
    }
}

void PreparingGridSlots::OnDestroy() {
    _userSubscription.Unsubscribe();
}

// Sets the slots directly, without the crossfade that OnUserUpdated plays for a slot gained later.
void PreparingGridSlots::ApplyInitialCount(int count) {
    _numberOfSlots = Clamped(count);
    for (std::size_t i = 0; i < _slots.size(); ++i)
        if (PreparingGridSlot* slot = _slots[i].Get()) slot->SetOpened(static_cast<int>(i) < _numberOfSlots);
}

void PreparingGridSlots::OnClosedSlotClicked(int position) {
    // A slot opened since the start offers nothing any more.
    if (!isLockClickable || position < _numberOfSlots) return;
    if (_soundService) SoundServiceExtensions::Play(*_soundService, GeneralSoundTypes::GeneralButtonClick);
    if (PopupHub* hub = _popupHub.Get()) hub->OpenAddSlotPopup();
}

void PreparingGridSlots::OnUserUpdated(const std::shared_ptr<const User>& user) {
    if (!user) return;
    const int count = Clamped(user->UserSettings.NumberOfSlots);
    // Once all four positions are open, further records change nothing, and a record with the same
    // count must not replay the opening.
    if (_numberOfSlots == Positions || count == _numberOfSlots) return;
    _numberOfSlots = count;
    // count - 1 is the index of the last open slot: going from 2 to 3 animates index 2. This check
    // keeps a count of 0, or one larger than the number of slots found, from indexing outside
    // _slots.
    if (count < 1 || count > static_cast<int>(_slots.size())) return;
    if (PreparingGridSlot* slot = _slots[static_cast<std::size_t>(count - 1)].Get())
        slot->Tasks().Start(slot->Open(), "open slot");
}

std::vector<ElementButton*> PreparingGridSlots::Elements() const {
    std::vector<ElementButton*> tiles;
    for (const auto& tile : _elements)
        if (tile && !tile->Object().IsDestroyQueued()) tiles.push_back(tile.Get());
    return tiles;
}

PreparingGridSlot* PreparingGridSlots::Slot(int position) const {
    return position >= 0 && position < static_cast<int>(_slots.size()) ? _slots[position].Get() : nullptr;
}

// A tile whose destruction is queued counts as absent, so Add may already reuse its position.
ElementButton* PreparingGridSlots::TileAt(int position) const {
    if (position < 0 || position >= Positions) return nullptr;
    ElementButton* tile = _elements[static_cast<std::size_t>(position)].Get();
    return tile && !tile->Object().IsDestroyQueued() ? tile : nullptr;
}

void PreparingGridSlots::Add(std::shared_ptr<Element> element) {
    int position = -1;
    for (int i = 0; i < Positions; ++i)
        if (!TileAt(i)) {
            position = i;
            break;
        }
    // When all positions are taken, position is still -1 and Slot returns null for it.
    PreparingGridSlot* slot = Slot(position);
    if (position < 0 || !slot || !_elementButtonFactory) return;
    ElementButton* tile = _elementButtonFactory->Create(&slot->Transform(), std::move(element));
    RectTransform& t = tile->Transform();
    // Centres the tile on the slot and gives it the slot's size, whatever layout it was created
    // with.
    t.anchorMin = t.anchorMax = t.pivot = {0.5f, 0.5f};
    t.anchoredPosition = {0, 0};
    t.sizeDelta = slot->Transform().Size();
    _elements[static_cast<std::size_t>(position)] = tile;
    slot->SetActive(false);
    // The position is captured by value, so a tap still finds the right entry in _elements after
    // other tiles have come or gone.
    tile->ClickAction = [this, position](const std::shared_ptr<Element>&) {
        if (isLockClickable) Remove(position);
    };
    tile->PlayShowAnimation().Forget();
}

void PreparingGridSlots::Remove(int position) {
    ElementButton* tile = TileAt(position);
    if (!tile) return;
    if (_soundService)
        SoundServiceExtensions::Play(*_soundService, GeneralSoundTypes::ElementDeletedFromMachine);
    // The entry is cleared before the object is destroyed, so the position is free at once.
    _elements[static_cast<std::size_t>(position)] = nullptr;
    if (PreparingGridSlot* slot = Slot(position)) slot->SetActive(true);
    tile->Object().Destroy();
}

void PreparingGridSlots::Clear() {
    for (const auto& slot : _slots)
        if (slot) slot->SetActive(true);
    // Tiles are destroyed directly instead of through Remove, so clearing the grid plays no
    // deletion sound.
    for (auto& tile : _elements) {
        if (tile) tile->Object().Destroy();
        tile = nullptr;
    }
}
