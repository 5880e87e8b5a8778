/*
 * Carries the shop's data in both directions: the catalogue answer nests a list of entries, each
 * wrapping a product and a count, and the purchase pair holds the order and its outcome. The
 * Fields templates fix the JSON keys, and a member left out of them is invisible to the visitor.
 * Texts, lists and nested records are optional, while numbers and flags start at 0 or false.
 */
#pragma once
// The shop: the catalogue of products and purchases.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Json/Json.h"
#include "Service/Backend/Dto/RewardDto.h"
#include "Service/Backend/Dto/UserDto.h"

struct ProductDataDto {
    // Category texts; not members of the JSON object.
    static constexpr std::string_view CategoryGold = "gold";
    // Compare with the constant rather than its name: the text is "packs_with_elements", not
    // "packs". A product with no category compares unequal to each of these texts.
    static constexpr std::string_view CategoryPacks = "packs_with_elements";
    static constexpr std::string_view CategoryModifiers = "modifiers";
    static constexpr std::string_view CategoryCombo = "combo";
    static constexpr std::string_view CategoryEnergy = "energy";
    // Plural, whereas the matching SkuDto type text is the singular "hint_charge"; the two do not
    // compare equal.
    static constexpr std::string_view CategoryHints = "hint_charges";
    static constexpr std::string_view CategoryBlueprints = "blueprints";
    static constexpr std::string_view CategoryPersonalOffer = "personal_offer";

    std::optional<std::string> product_id;
    std::optional<std::string> title;
    std::optional<std::string> description;
    std::optional<std::string> detailed_description;
    std::optional<std::string> category;
    // A float cannot hold a price such as 4.99 exactly, so compare prices with a tolerance and do
    // not add them up as exact money.
    float original_price = 0;
    float current_price = 0;
    // What the product contains, in the same SkuDto form that rewards use.
    std::optional<std::vector<SkuDto>> skus;
    bool consumable = false;
    std::optional<std::string> currency;
    bool permanent_offer = false;
    // With the default of 0, a product that has no gold price cannot be told from one priced at 0.
    float price_in_gold = 0;
    int order_in_shop_tab = 0;
    bool visible_in_shop = false;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("product_id", self.product_id);
        field("title", self.title);
        field("description", self.description);
        field("detailed_description", self.detailed_description);
        field("category", self.category);
        field("original_price", self.original_price);
        field("current_price", self.current_price);
        field("skus", self.skus);
        field("consumable", self.consumable);
        field("currency", self.currency);
        field("permanent_offer", self.permanent_offer);
        field("price_in_gold", self.price_in_gold);
        field("order_in_shop_tab", self.order_in_shop_tab);
        field("visible_in_shop", self.visible_in_shop);
    }
};

// Test product before reading it: an entry can hold a count with no product inside.
struct ProductDto {
    std::optional<ProductDataDto> product;
    int count = 0;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("product", self.product);
        field("count", self.count);
    }
};

struct CatalogResponseDto {
    // Null and an empty list are different states; code that loops over the products must test for
    // null first.
    std::optional<std::vector<ProductDto>> products;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("products", self.products);
    }
};

struct PurchaseRequestDto {
    std::optional<std::string> user_id;
    std::optional<std::string> product_id;
    // Starts false, so a gold purchase has to set it explicitly.
    bool use_gold = false;
    std::optional<std::string> transaction_id; // store transaction id, "gift", or empty when paid with gold

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("user_id", self.user_id);
        field("product_id", self.product_id);
        field("use_gold", self.use_gold);
        field("transaction_id", self.transaction_id);
    }
};

// The two parts are independent optionals; having new_reward does not promise that user is there
// too.
struct PurchaseResponseDto {
    std::optional<RewardDto> new_reward;
    std::optional<UserDto> user;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("new_reward", self.new_reward);
        field("user", self.user);
    }
};
