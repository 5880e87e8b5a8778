#pragma once
// Published by the popup hub each time a popup opens.
#include <string>
#include <utility>

struct PopupOpenedSignal {
    explicit PopupOpenedSignal(std::string popupName) : PopupName(std::move(popupName)) {}

    // The popup's type name, or a server-driven popup's id.
    const std::string PopupName;
};
