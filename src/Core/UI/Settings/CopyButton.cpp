/*
 * Connects the sibling Button's click to copying; the field is read at each click, so the
 * clipboard gets the text it holds then, not what it held when the button was wired.
 */
#include "Core/UI/Settings/CopyButton.h"

#include "Platform/Clipboard/Clipboard.h"
#include "Platform/Log/Log.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/InputField.h"

using namespace Platform;

void CopyButton::Construct(std::shared_ptr<Clipboard> clipboard) {
    _clipboard = std::move(clipboard);
    if (auto* button = Object().GetComponent<Button>())
        _click = button->onClick.AddListener([this] { Copy(); });
}

void CopyButton::Copy() {
    if (!_clipboard || !inputField) {
        Log::Error("The copy button has no clipboard or no field to copy");
        return;
    }
    _clipboard->SetText(inputField->GetText());
}
