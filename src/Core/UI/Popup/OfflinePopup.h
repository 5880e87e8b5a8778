#pragma once
// Tells the player that the internet cannot be reached; opened by the connectivity monitor.
#include "Core/UI/Popup/BasePopup.h"
#include "Platform/Di/Template.h"

class OfflinePopup : public BasePopup {
public:
    static constexpr const char* TitleText = "No Connection";
    static constexpr const char* MessageText =
        "The game cannot reach the internet.\nPlease check your connection.";
    static constexpr const char* CloseText = "OK";

    static Platform::Template MakeTemplate();
};
