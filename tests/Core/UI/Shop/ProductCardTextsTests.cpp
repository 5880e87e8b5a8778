/*
 * Pins down the static helpers that turn a product's numbers and id into what a shop card shows,
 * with no scene built. Each table pairs an input with the exact result, so rounding, trailing
 * zeros and absent values are fixed by example.
 */
#include <gtest/gtest.h>

#include "Core/UI/Shop/BaseProductView.h"
#include "Core/UI/Shop/ComboProductView.h"
#include "Core/UI/Shop/InfinityEnergyProductView.h"

TEST(ProductCardTexts, DurationsPricesDiscountsAndComboIcons) {
    // The remainder is dropped, not rounded: 3599 seconds is 59 whole minutes. Hours are the
    // largest unit, so a full day reads "24 H".
    for (const auto& [seconds, text] : std::vector<std::pair<int, std::string>>{
             {59, "59 S"}, {60, "1 M"}, {3599, "59 M"}, {3600, "1 H"}, {7199, "1 H"}, {86400, "24 H"}})
        EXPECT_EQ(InfinityEnergyProductView::DurationText(seconds), text) << seconds;

    EXPECT_EQ(BaseProductView::PriceText(1.99, "USD"), "1.99 USD");
    EXPECT_EQ(BaseProductView::PriceText(5, "EUR"), "5.00 EUR");
    for (const auto& [gold, text] : std::vector<std::pair<float, std::string>>{
             {40.f, "40"}, {12.5f, "12.5"}, {0.1f, "0.1"}, {1500.f, "1500"}})
        EXPECT_EQ(BaseProductView::GoldText(gold), text);

    struct Discount {
        float original, current;
        std::optional<int> figure;
    };
    // The figure is the original price as a percentage of the current one: 1.99 / 0.99 is about
    // 2.01, so 201. A current price of zero or less gives none.
    for (const Discount& d : std::vector<Discount>{{10, 5, 200},
                                                   {10, 9.95f, std::nullopt}, // about 100.5
                                                   {1.99f, 0.99f, 201},
                                                   {10, 0, std::nullopt}, // no infinite figure
                                                   {10, -1, std::nullopt},
                                                   {0, 0, std::nullopt}})
        EXPECT_EQ(BaseProductView::DiscountFigure(d.original, d.current), d.figure)
            << d.original << "/" << d.current;

    // The number in a custom id is not its index: custom_5 maps to 1. An unknown id gives -1.
    for (const auto& [id, index] :
         std::vector<std::pair<std::string, int>>{{"combo_welcome", 0},
                                                  {"custom_2", 0},
                                                  {"custom_5", 1},
                                                  {"combo_random_element_5000_energy", 7},
                                                  {"custom_30", 10},
                                                  {"combo_other", -1}})
        EXPECT_EQ(ComboProductView::IconIndex(id), index) << id;
}
