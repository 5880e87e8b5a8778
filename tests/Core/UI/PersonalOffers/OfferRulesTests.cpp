/*
 * Checks the rules behind two offers as plain functions, without a scene, a store or a clock.
 * Small builders make product and level lists, the static functions of the popups are called on
 * them directly, and the answers are compared with tables of cases. The tests share no state, so
 * they can run in any order.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Core/UI/PersonalOffers/AddSlotPopup.h"
#include "Core/UI/PersonalOffers/NotEnoughEnergyPopup.h"
#include "Platform/Json/Json.h"
#include "Service/Store/StoreProduct.h"

namespace {

std::shared_ptr<StoreProduct> Product(const std::string& id, const std::string& category) {
    auto product = std::make_shared<StoreProduct>();
    product->ProductDto.product = ProductDataDto{};
    product->ProductDto.product->product_id = id;
    product->ProductDto.product->category = category;
    return product;
}

// A null skusJson leaves the row with no reward at all, while "[]" gives it a reward with an empty
// list. The level rule meets both kinds of row and must skip both.
LevelDto Level(int level, const char* skusJson) {
    LevelDto row;
    row.level = level;
    if (skusJson) {
        row.reward = RewardDto{};
        row.reward->skus = Platform::Json::FromValue<std::vector<SkuDto>>(*Platform::Json::Parse(skusJson));
    }
    return row;
}

constexpr const char* SlotSku =
    R"([{"sku_id": "slot", "sku_type": "app_modifier", "amount": 1,
         "metadata": {"app_modifier": "increment_number_of_slots"}}])";

} // namespace

// A configured id wins whatever its category, as "gold_100" shows. An empty or unlisted id falls
// back to the second product of category "energy" in list order: energy_50 is passed over, "combo"
// does not count, and energy_200 is taken.
TEST(NotEnoughEnergyOffer, OffersTheConfiguredProductElseTheSecondEnergyProduct) {
    const std::vector<std::shared_ptr<StoreProduct>> products{
        Product("gold_100", "gold"), Product("energy_50", "energy"), Product("combo", "combo"),
        Product("energy_200", "energy"), Product("energy_1h", "energy")};
    struct Case {
        const char* configured;
        const char* offered;
    };
    for (const Case& c : {Case{"", "energy_200"}, Case{"gold_100", "gold_100"},
                          Case{"energy_1h", "energy_1h"}, Case{"not_listed", "energy_200"}}) {
        const auto chosen = NotEnoughEnergyPopup::ChooseProduct(products, c.configured);
        ASSERT_NE(chosen, nullptr) << c.configured;
        EXPECT_EQ(chosen->ProductDto.product->product_id, c.offered) << c.configured;
    }
    // A single energy product is no fallback for the missing second one. The search for a second
    // runs on to the null entry at the end, so null entries have to be tolerated.
    const std::vector<std::shared_ptr<StoreProduct>> oneEnergy{Product("gold_100", "gold"),
                                                               Product("energy_50", "energy"), nullptr};
    EXPECT_EQ(NotEnoughEnergyPopup::ChooseProduct(oneEnergy, ""), nullptr);
    EXPECT_EQ(NotEnoughEnergyPopup::ChooseProduct(oneEnergy, "missing"), nullptr);
    EXPECT_EQ(NotEnoughEnergyPopup::ChooseProduct({}, ""), nullptr);
}

// 2.99 / 1.99 is about 1.5025, so 150.25 is cut to "150 %". A current price of zero or below gives
// no text. 3e38 / 1e-30 overflows to infinity and NaN stays NaN; C++ leaves converting either to
// an integer undefined, so they must be caught first.
TEST(NotEnoughEnergyOffer, ValueIsTheTruncatedPercentageOfTheOriginalPrice) {
    struct Case {
        float original, current;
        const char* text;
    };
    for (const Case& c : {Case{2.99f, 1.99f, "150 %"}, Case{4.99f, 4.99f, "100 %"}, Case{6.0f, 3.0f, "200 %"},
                          Case{0, 1.99f, "0 %"}, Case{2.99f, 0, ""}, Case{2.99f, -1, ""},
                          Case{3e38f, 1e-30f, ""}, Case{std::numeric_limits<float>::quiet_NaN(), 1, ""}})
        EXPECT_EQ(NotEnoughEnergyPopup::ValueText(c.original, c.current), c.text)
            << c.original << " / " << c.current;
}

// Two slots take the first slot-granting row, level 5, and give 5. Three slots take the second
// such row, level 12, and give 13, one more than its level. Other slot counts give 0. The level 4
// row does not count, because its metadata names another modifier.
TEST(AddSlotOffer, TheFreeWayShowsTheLevelThatGrantsTheNextSlot) {
    const std::vector<LevelDto> levels{
        Level(1, nullptr),
        Level(3, R"([{"sku_id": "gold", "sku_type": "gold", "amount": 20, "metadata": null}])"),
        Level(4, R"([{"sku_id": "x", "sku_type": "app_modifier", "amount": 1,
                      "metadata": {"app_modifier": "something_else"}}])"),
        Level(5, SlotSku),
        Level(7, R"([])"),
        Level(12, SlotSku),
    };
    struct Case {
        int slots, index;
    };
    for (const Case& c : {Case{2, 5}, Case{3, 13}, Case{4, 0}, Case{1, 0}, Case{0, 0}})
        EXPECT_EQ(AddSlotPopup::FreeLevelIndex(c.slots, levels), c.index) << c.slots << " slots";

    const std::vector<LevelDto> none{Level(1, nullptr), Level(2, "[]")};
    EXPECT_EQ(AddSlotPopup::FreeLevelIndex(2, none), 0);
    const std::vector<LevelDto> one{Level(5, SlotSku)};
    EXPECT_EQ(AddSlotPopup::FreeLevelIndex(2, one), 5);
    EXPECT_EQ(AddSlotPopup::FreeLevelIndex(3, one), 0) << "fewer than two slot-granting rows";
}
