/*
 * Runs the bubble of a pinned slot. It remembers the slot's index rather than a tile, and Slot and
 * SlotElement walk from the panel to the slot to its tile at every use. The name label is
 * therefore fixed when Show runs, while the info button opens whatever the slot holds at the tap.
 * Show must set the index before anything asks for the slot.
 */
#include "Core/UI/UITooltips/FixedElementButtonTooltip.h"

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/FixedElements/FixedElementSlot.h"
#include "Core/UI/FixedElements/FixedElementsView.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Platform/Text/TextInfo.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"

using namespace Platform;

void FixedElementButtonTooltip::Construct(PopupHub* popupHub,
                                          std::function<FixedElementsView*()> fixedElementsView) {
    _popupHub = popupHub;
    _fixedElementsView = std::move(fixedElementsView);
}

// Null before the first Show (index -1), without a panel, or for an index outside the list: with 5
// slots 0 to 4 are valid and 5 gives null. The size is cast to int so that a negative index is
// compared as a signed number.
FixedElementSlot* FixedElementButtonTooltip::Slot() const {
    FixedElementsView* view = _fixedElementsView ? _fixedElementsView() : nullptr;
    if (!view || _index < 0 || _index >= static_cast<int>(view->fixedElementSlots.size())) return nullptr;
    return view->fixedElementSlots[static_cast<std::size_t>(_index)].Get();
}

// A missing slot, tile or element all end in null, so callers need a single check.
std::shared_ptr<Element> FixedElementButtonTooltip::SlotElement() const {
    FixedElementSlot* slot = Slot();
    ::ElementButton* tile = slot ? slot->ElementButton() : nullptr;
    return tile ? tile->GetElement() : nullptr;
}

Task<> FixedElementButtonTooltip::Show(RectTransform& target, int index, std::function<void()> removeAction) {
    // Set first, because SlotElement reads the label's element through it further down.
    _index = index;
    _removeAction = std::move(removeAction);
    _buttonSubscriptions.clear();
    if (infoButton)
        _buttonSubscriptions.push_back(
            infoButton->onClick.AddListener([this] { ShowDetails(_popupHub.Get(), SlotElement()); }));
    if (removeButton)
        _buttonSubscriptions.push_back(removeButton->onClick.AddListener([this] {
            if (!TakeAction()) return;
            // Runs inside the tap itself, before the hide starts. An empty function is skipped and
            // the bubble still hides.
            if (_removeAction) _removeAction();
            Tasks().Start(Hide(), "pinned tooltip hide");
        }));
    if (createGroupButton)
        _buttonSubscriptions.push_back(createGroupButton->onClick.AddListener([this] {
            if (TakeAction()) Tasks().Start(CreateGroupAfterHide(), "pinned tooltip create group");
        }));
    const auto element = SlotElement();
    if (elementName) elementName->text = TextInfo::ToUpper(element ? element->Name : std::string());
    return BaseUITooltip::Show(target);
}

Task<> FixedElementButtonTooltip::CreateGroupAfterHide() {
    auto hidden = Hide();
    co_await hidden;
    if (FixedElementSlot* slot = Slot()) slot->CreateGroup();
}

Template FixedElementButtonTooltip::MakeTemplate() {
    return [](RectTransform* parent, DiContainer& container) -> SceneObject* {
        auto [view, parts] =
            BuildTemplate<FixedElementButtonTooltip>(parent, container, "FixedElementButtonTooltip", 3);
        view->elementName = &parts.name;
        view->infoButton = &AddActionButton(parts.buttons, "InfoButton", "i", "Info");
        view->removeButton = &AddActionButton(parts.buttons, "RemoveButton", "\u2715", "Remove");
        view->createGroupButton = &AddActionButton(parts.buttons, "CreateGroupButton", "\u271A", "Group");
        // The panel is resolved anew each time the function is called. The container is captured
        // by reference and must outlive the tooltip.
        view->Construct(container.TryResolve<PopupHub>().get(), [&container] {
            auto fixed = container.TryResolve<FixedElementsView>();
            return fixed.get();
        });
        return &parts.root;
    };
}
