#pragma once
// A card of timed infinite energy, with its duration.
#include <string>

#include "Core/UI/Shop/ProductView.h"

class InfinityEnergyProductView : public ProductView {
public:
    Platform::ObjectRef<Platform::Text> infinityEnergyText;

    // "{0} H" from an hour, "{0} M" from a minute, else "{0} S", in whole units.
    static std::string DurationText(int seconds);
};
