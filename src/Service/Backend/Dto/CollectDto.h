/*
 * Holds the bodies and answers of reward collection and of signed reward grants. Both answers can
 * carry an updated UserDto next to their own results, and both have a place for failures: a list
 * with one entry per failed reward for a collection, a single detail for a grant. The member names
 * and the keys in Fields have to be kept in step by hand.
 */
#pragma once
// Rewards: collecting pending rewards and granting signed rewards from remote configuration.
#include <optional>
#include <string>
#include <vector>

#include "Platform/Json/Json.h"
#include "Service/Backend/Dto/ElementDto.h"
#include "Service/Backend/Dto/ErrorDto.h"
#include "Service/Backend/Dto/RewardDto.h"
#include "Service/Backend/Dto/UserDto.h"

struct CollectRequestDto {
    std::optional<std::string> user_id;
    // A list, so one request can collect several rewards at once.
    std::optional<std::vector<RewardDto>> to_collect;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("user_id", self.user_id);
        field("to_collect", self.to_collect);
    }
};

// Pairs an error text with the reward it concerns, so a failure can be matched to what was asked
// for.
struct CollectErrorDto {
    std::optional<std::string> error;
    std::optional<RewardDto> reward;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("error", self.error);
        field("reward", self.reward);
    }
};

// Successes and failures have separate lists, so an answer can hold both: of three rewards, two
// may be in collected and one in errors. Check errors even when collected is filled.
struct CollectResponseDto {
    std::optional<std::string> user_id;
    std::optional<std::vector<RewardDto>> collected;
    std::optional<UserDto> user;
    std::optional<std::vector<CollectErrorDto>> errors;
    std::optional<std::vector<ElementDto>> new_elements;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("user_id", self.user_id);
        field("collected", self.collected);
        field("user", self.user);
        field("errors", self.errors);
        field("new_elements", self.new_elements);
    }
};

struct AddSignedRewardRequest {
    std::optional<std::string> user_id;
    // Only what RewardDto and SkuDto have members for survives the round trip; a new key in the
    // configured reward must be added there to be sent back.
    std::optional<RewardDto> signed_reward; // sent back exactly as configured
    // True asks only whether the grant would succeed, as CheckSignedReward does. The default false
    // is the real grant.
    bool dry_run = false;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("user_id", self.user_id);
        field("signed_reward", self.signed_reward);
        field("dry_run", self.dry_run);
    }
};

struct AddSignedRewardResponse {
    std::optional<std::string> user_id;
    std::optional<UserDto> user;
    // Typed as status and message, unlike the raw JSON the dry run check uses, so it suits only a
    // detail of that shape.
    std::optional<ErrorDetailDto> detail; // present when the backend refused the grant

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("user_id", self.user_id);
        field("user", self.user);
        field("detail", self.detail);
    }
};

// Declared by the backend; no operation of the client sends or reads it.
struct CollectedRewardDto {
    std::optional<RewardDto> reward;
    std::optional<std::string> collected_date;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("reward", self.reward);
        field("collected_date", self.collected_date);
    }
};
