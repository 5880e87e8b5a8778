/*
 * Supplies the bare type strings that SkuView::Factory::Key joins with a size suffix, so "gold"
 * gives the template key "gold_large"; Default is the type the factory falls back to when that key
 * has no template.
 */
#pragma once
// The reward-item types the client knows: the values of SkuDto::sku_type.
struct SkuType {
    static constexpr const char* Default = "default";
    static constexpr const char* Gold = "gold";
    static constexpr const char* AddEnergy = "add_energy";
    static constexpr const char* HintCharge = "hint_charge";
    static constexpr const char* RandomElementsPack = "random_elements_pack";
    static constexpr const char* AppModifier = "app_modifier";
    static constexpr const char* InfiniteEnergy = "infinite_energy";
    static constexpr const char* ElementsPack = "elements_pack";
    static constexpr const char* Blueprint = "blueprint";
};
