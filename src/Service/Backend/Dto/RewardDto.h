#pragma once
// A reward and its items, as the backend and remote configuration describe them.
#include <optional>
#include <string>
#include <vector>

#include "Platform/Json/Json.h"

struct SkuDto {
    std::optional<std::string> sku_id;
    std::optional<std::string> sku_type; // one of the SkuType texts, such as "gold" or "hint_charge"
    int amount = 0;
    Platform::Json::Value metadata; // free-form, written back as received

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("sku_id", self.sku_id);
        field("sku_type", self.sku_type);
        field("amount", self.amount);
        field("metadata", self.metadata);
    }
};

struct RewardDto {
    std::optional<std::string> reward_source;
    std::optional<std::string> reward_id;
    std::optional<std::vector<SkuDto>> skus;
    bool many_collects = false;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("reward_source", self.reward_source);
        field("reward_id", self.reward_id);
        field("skus", self.skus);
        field("many_collects", self.many_collects);
    }
};
