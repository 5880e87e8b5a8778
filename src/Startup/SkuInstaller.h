#pragma once
// The installer of the reward-item views: binds ISkuViewFactory to one SkuView.Factory, made when
// the container starts, with the template map built from the template fields below.
#include <map>
#include <string>

#include "Platform/Di/DiContainer.h"
#include "Platform/Di/Template.h"

class SkuInstaller {
public:
    SkuInstaller();

    Platform::Template defaultSmallSkuView;
    Platform::Template defaultLargeSkuView;
    Platform::Template goldSmallSkuView;
    Platform::Template goldLargeSkuView;
    Platform::Template energySmallSkuView;
    Platform::Template energyLargeSkuView;
    Platform::Template hintSmallSkuView;
    Platform::Template hintLargeSkuView;
    Platform::Template elementSmallPackSkuView;
    Platform::Template elementLargePackSkuView;
    Platform::Template appModifierSmallSkuView;
    Platform::Template appModifierLargeSkuView;
    Platform::Template infinityEnergySmallSkuView;
    Platform::Template infinityEnergyLargeSkuView;
    Platform::Template oneElementLargeSkuView;
    Platform::Template blueprintSmallSkuView;
    Platform::Template blueprintLargeSkuView;

    // The key of every item type and size ("gold_large") to its template.
    std::map<std::string, Platform::Template> SkuViewMap() const;
    void InstallBindings(Platform::DiContainer& container);
};
