#pragma once
// A popup that fired earlier and is still active, with the moment it fired (the smallest date when it
// has no duration).
#include <memory>
#include <utility>

#include "Platform/Time/DateTime.h"

template <class TModel> struct TriggeredPopup {
    TriggeredPopup(std::shared_ptr<TModel> popup, Platform::DateTimeOffset triggeredAt)
        : Popup(std::move(popup)), TriggeredAt(triggeredAt) {}

    std::shared_ptr<TModel> Popup;
    Platform::DateTimeOffset TriggeredAt;
};
