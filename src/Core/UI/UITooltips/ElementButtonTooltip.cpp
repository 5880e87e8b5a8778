/*
 * Connects the buttons of a recent tile's bubble to their actions. The template builds the object
 * tree and passes in the collaborators; Show then subscribes the buttons and hands over to the
 * base class, which places and animates the bubble. Each handler asks TakeAction first, directly
 * or through ShowDetails. The tile is held by reference and looked up again at each tap, since it
 * may be gone by then.
 */
#include "Core/UI/UITooltips/ElementButtonTooltip.h"

#include "Core/UI/ElementButton/ElementButton.h"
#include "Core/UI/FixedElements/FixedElementsView.h"
#include "Core/UI/Popup/PopupHub.h"
#include "Platform/Text/TextInfo.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"

using namespace Platform;

void ElementButtonTooltip::Construct(PopupHub* popupHub,
                                     std::function<FixedElementsView*()> fixedElementsView) {
    _popupHub = popupHub;
    _fixedElementsView = std::move(fixedElementsView);
}

Task<> ElementButtonTooltip::Show(ElementButton& target) {
    _target = &target;
    // Copied now because RemoveAfterHide later compares it with what the tile then shows.
    const std::string name = target.GetElement() ? target.GetElement()->Name : std::string();
    _buttonSubscriptions.clear();
    if (infoButton) _buttonSubscriptions.push_back(infoButton->onClick.AddListener([this] { OnInfo(); }));
    if (pinnedButton) _buttonSubscriptions.push_back(pinnedButton->onClick.AddListener([this] { OnPin(); }));
    if (removeButton)
        _buttonSubscriptions.push_back(removeButton->onClick.AddListener([this, name] {
            if (TakeAction()) Tasks().Start(RemoveAfterHide(_target, name), "tile tooltip remove");
        }));
    if (elementName) elementName->text = TextInfo::ToUpper(name);
    // Show is no coroutine, so the setup above has already run when the caller receives the task.
    return BaseUITooltip::Show(target.Transform());
}

void ElementButtonTooltip::OnInfo() {
    ElementButton* target = _target.Get();
    ShowDetails(_popupHub.Get(), target ? target->GetElement() : nullptr);
}

void ElementButtonTooltip::OnPin() {
    if (!TakeAction()) return;
    Tasks().Start(Hide(), "tile tooltip hide");
    ElementButton* target = _target.Get();
    FixedElementsView* fixed = _fixedElementsView ? _fixedElementsView() : nullptr;
    if (target && fixed) fixed->StartPinningElement(*target);
}

// Both parameters come by value: the coroutine keeps its own copies, and the code after the wait
// reads no member of the tooltip, which Hide destroys.
Task<> ElementButtonTooltip::RemoveAfterHide(ObjectRef<ElementButton> target, std::string name) {
    auto hidden = Hide();
    co_await hidden;
    // A combination landing meanwhile may have given the tile another element: then nothing goes.
    ElementButton* tile = target.Get();
    if (!tile || !tile->GetElement() || tile->GetElement()->Name != name) co_return;
    if (tile->RemoveElementAction) tile->RemoveElementAction();
}

Template ElementButtonTooltip::MakeTemplate() {
    return [](RectTransform* parent, DiContainer& container) -> SceneObject* {
        // The 3 is the button count and matches the AddActionButton calls below; change them
        // together.
        auto [view, parts] =
            BuildTemplate<ElementButtonTooltip>(parent, container, "ElementButtonTooltip", 3);
        view->elementName = &parts.name;
        view->infoButton = &AddActionButton(parts.buttons, "InfoButton", "i", "Info");
        view->pinnedButton = &AddActionButton(parts.buttons, "PinButton", "\u2691", "Pin");
        view->removeButton = &AddActionButton(parts.buttons, "RemoveButton", "\u2715", "Remove");
        view->Construct(container.TryResolve<PopupHub>().get(), [&container] {
            auto fixed = container.TryResolve<FixedElementsView>();
            return fixed.get();
        });
        return &parts.root;
    };
}
