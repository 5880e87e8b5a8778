/*
 * Describes an achievement as plain data, with its reward and picture nested inside. Each record's
 * Fields hands a visitor the JSON key and a reference to the member, so one listing can serve both
 * reading and writing. Optional members keep a missing value apart from an empty one.
 */
#pragma once
// A server achievement definition and its picture.
#include <optional>
#include <string>

#include "Platform/Json/Json.h"
#include "Service/Backend/Dto/RewardDto.h"

struct ImageDto {
    std::optional<std::string> image;
    // Text here, while ElementDto and CategoryDto hold their image_version as an int; convert
    // before comparing them.
    std::optional<std::string> image_version;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("image", self.image);
        field("image_version", self.image_version);
    }
};

struct AchievementDto {
    std::optional<std::string> achievement_type; // "progress" or "event"
    std::optional<std::string> title;
    std::optional<std::string> identifier;
    std::optional<std::string> description;
    // Not optional, so an achievement without a priority looks the same as one with priority 0.
    int priority = 0;
    std::optional<RewardDto> achievement_reward;
    std::optional<ImageDto> achievement_image;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("achievement_type", self.achievement_type);
        field("title", self.title);
        field("identifier", self.identifier);
        field("description", self.description);
        field("priority", self.priority);
        field("achievement_reward", self.achievement_reward);
        field("achievement_image", self.achievement_image);
    }
};
