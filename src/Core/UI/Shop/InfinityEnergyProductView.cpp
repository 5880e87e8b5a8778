/*
 * Turns seconds into a short label by integer division, so 5400 gives "1 H".
 */
#include "Core/UI/Shop/InfinityEnergyProductView.h"

std::string InfinityEnergyProductView::DurationText(int seconds) {
    if (seconds >= 3600) return std::to_string(seconds / 3600) + " H";
    if (seconds >= 60) return std::to_string(seconds / 60) + " M";
    return std::to_string(seconds) + " S";
}
