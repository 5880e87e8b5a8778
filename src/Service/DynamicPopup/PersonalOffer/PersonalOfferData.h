#pragma once
// What a personal offer sells: a store product by id.
#include <optional>
#include <string>

struct PersonalOfferData {
    std::optional<std::string> ProductId;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("ProductId", self.ProductId);
    }
};
