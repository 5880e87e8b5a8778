#pragma once
// Turns the shell's signals into analytics events: one per answered combination (and one more for an
// element new to the whole game), one per opened popup.
#include <memory>

#include "Service/Events/MergeSignal.h"
#include "Service/Events/PopupOpenedSignal.h"

namespace Platform::Firebase {
class Analytics;
}

class AnalyticStrategy {
public:
    explicit AnalyticStrategy(std::shared_ptr<Platform::Firebase::Analytics> analytics);

    // Throws std::out_of_range, logging nothing, for an outcome outside the three known ones.
    void Merge(const MergeSignal& mergeSignal);
    void PopupOpened(const PopupOpenedSignal& popupOpenedSignal);

private:
    std::shared_ptr<Platform::Firebase::Analytics> _analytics;
};
