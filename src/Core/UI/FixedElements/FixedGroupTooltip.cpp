/*
 * Fills the tooltip for one group tile and carries out its two buttons. Show notes the tile, wires
 * both buttons anew and leaves the display to the base class. Either tap must first pass
 * TakeAction; rename then opens the popup without waiting for the hide, while remove waits until
 * the hide has ended.
 */
#include "Core/UI/FixedElements/FixedGroupTooltip.h"

#include "Core/UI/FixedElements/FixedElementSlot.h"
#include "Core/UI/FixedElements/FixedElementsView.h"
#include "Core/UI/FixedElements/FixedGroupView.h"
#include "Platform/Di/Lazy.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"

using namespace Platform;

void FixedGroupTooltip::Construct(std::function<FixedElementsView*()> fixedElementsView) {
    _fixedElementsView = std::move(fixedElementsView);
}

Task<> FixedGroupTooltip::Show(FixedGroupView& target) {
    _target = &target;
    // Copied here because the removal runs after the hide and finds the slot by number, without
    // going back to the tile.
    const int index = target.Group().index;
    _buttonSubscriptions.clear();
    if (removeButton)
        _buttonSubscriptions.push_back(removeButton->onClick.AddListener([this, index] {
            if (TakeAction()) Tasks().Start(RemoveAfterHide(index), "group tooltip remove");
        }));
    if (renameButton)
        _buttonSubscriptions.push_back(renameButton->onClick.AddListener([this] {
            if (!TakeAction()) return;
            Tasks().Start(Hide(), "group tooltip hide");
            // The tile may be gone by the time of the tap, so it is read through the reference
            // again.
            if (FixedGroupView* group = _target.Get()) group->OpenGroup(true);
        }));
    if (groupName) groupName->text = target.Group().name;
    return BaseUITooltip::Show(target.Transform());
}

Task<> FixedGroupTooltip::RemoveAfterHide(int index) {
    auto hidden = Hide();
    co_await hidden;
    // Looked up only after the wait; with no view or no such slot, nothing is removed.
    FixedElementsView* view = _fixedElementsView ? _fixedElementsView() : nullptr;
    if (FixedElementSlot* slot = view ? view->Slot(index) : nullptr) slot->RemoveGroup();
}

Template FixedGroupTooltip::MakeTemplate() {
    return [](RectTransform* parent, DiContainer& container) -> SceneObject* {
        auto [view, parts] = BuildTemplate<FixedGroupTooltip>(parent, container, "FixedGroupTooltip", 2);
        view->groupName = &parts.name;
        view->removeButton = &AddActionButton(parts.buttons, "RemoveButton", "\u2715", "Remove");
        view->renameButton = &AddActionButton(parts.buttons, "RenameButton", "\u270E", "Rename");
        auto slots = std::make_shared<Lazy<FixedElementsView>>(container);
        view->Construct([slots] { return slots->Value().get(); });
        return &parts.root;
    };
}
