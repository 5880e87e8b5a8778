#pragma once
// The container bindings of the settings popup, its account tab and the delete-account popup, with
// what they stand on: the clipboard, the account deletion, the quit request, and the seams the main
// screen and the walkthrough fill in (the panel layout and the replay).
#include <functional>

#include "Platform/Di/DiContainer.h"

// `quit` ends the application (clearing the element cache, signing out and deleting the account do).
void BindSettings(Platform::DiContainer& container, std::function<void()> quit);
