/*
 * Makes the shop item templates once, when the installer is constructed, and binds a view factory
 * that receives them keyed by string. The constructor fills one member per template, SkuViewMap
 * pairs the keys with them, and InstallBindings hands over the finished map.
 */
#include "Startup/SkuInstaller.h"

#include "Core/UI/Sku/SkuView.h"
#include "Core/UI/Sku/SkuViewTemplates.h"

using namespace Platform;

// The flag picks the size: false for small, true for large. The one-element template takes no
// flag, as it is used in its large form alone.
SkuInstaller::SkuInstaller()
    : defaultSmallSkuView(SkuViewTemplates::Default(false)),
      defaultLargeSkuView(SkuViewTemplates::Default(true)), goldSmallSkuView(SkuViewTemplates::Gold(false)),
      goldLargeSkuView(SkuViewTemplates::Gold(true)), energySmallSkuView(SkuViewTemplates::Energy(false)),
      energyLargeSkuView(SkuViewTemplates::Energy(true)), hintSmallSkuView(SkuViewTemplates::Hint(false)),
      hintLargeSkuView(SkuViewTemplates::Hint(true)),
      elementSmallPackSkuView(SkuViewTemplates::ElementPack(false)),
      elementLargePackSkuView(SkuViewTemplates::ElementPack(true)),
      appModifierSmallSkuView(SkuViewTemplates::AppModifier(false)),
      appModifierLargeSkuView(SkuViewTemplates::AppModifier(true)),
      infinityEnergySmallSkuView(SkuViewTemplates::InfinityEnergy(false)),
      infinityEnergyLargeSkuView(SkuViewTemplates::InfinityEnergy(true)),
      oneElementLargeSkuView(SkuViewTemplates::OneElementLarge()),
      blueprintSmallSkuView(SkuViewTemplates::Blueprint(false)),
      blueprintLargeSkuView(SkuViewTemplates::Blueprint(true)) {}

// Keys end in the size and need not match the member names: energySmallSkuView goes under
// add_energy_small. Here 18 keys share 17 templates. A repeated key would be dropped without an
// error, so each has to be unique.
std::map<std::string, Template> SkuInstaller::SkuViewMap() const {
    return {
        {"default_small", defaultSmallSkuView},
        {"default_large", defaultLargeSkuView},
        {"gold_small", goldSmallSkuView},
        {"gold_large", goldLargeSkuView},
        {"add_energy_small", energySmallSkuView},
        {"add_energy_large", energyLargeSkuView},
        {"hint_charge_small", hintSmallSkuView},
        {"hint_charge_large", hintLargeSkuView},
        {"random_elements_pack_small", elementSmallPackSkuView},
        {"random_elements_pack_large", elementLargePackSkuView},
        {"app_modifier_small", appModifierSmallSkuView},
        {"app_modifier_large", appModifierLargeSkuView},
        {"infinite_energy_small", infinityEnergySmallSkuView},
        {"infinite_energy_large", infinityEnergyLargeSkuView},
        // Both sizes of a named element take the large one-element template.
        {"elements_pack_small", oneElementLargeSkuView},
        {"elements_pack_large", oneElementLargeSkuView},
        {"blueprint_small", blueprintSmallSkuView},
        {"blueprint_large", blueprintLargeSkuView},
    };
}

void SkuInstaller::InstallBindings(DiContainer& container) {
    // The map is built while binding, not when the factory runs, so changing a template member
    // afterwards has no effect on what the factory passes on.
    container.Bind<ISkuViewFactory>()
        .FromFactory(
            [map = SkuViewMap()](DiContainer& c) { return std::make_shared<SkuView::Factory>(c, map); })
        .AsSingle()
        .NonLazy();
}
