/*
 * Carries one element as data, for use alone or inside the merge, collection and invention feed
 * answers. Its Fields template ties each member to its JSON key. Names, lists and the date may be
 * absent, while the version and the flag fall back to 0 and false.
 */
#pragma once
// An element as the backend describes it for the player.
#include <optional>
#include <string>
#include <vector>

#include "Platform/Json/Json.h"
#include "Platform/Time/DateTime.h"

struct ElementDto {
    std::optional<std::string> elem_name;
    std::optional<std::vector<std::string>> categories;
    int image_version = 0;
    std::optional<std::string> image_path;
    std::optional<std::string> rarity;
    bool discovered_by_this_user = false; // the first-ever mark
    // A DateTime, unlike the update_date members in the user record, which stay text.
    std::optional<Platform::DateTime> update_date;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("elem_name", self.elem_name);
        field("categories", self.categories);
        field("image_version", self.image_version);
        field("image_path", self.image_path);
        field("rarity", self.rarity);
        field("discovered_by_this_user", self.discovered_by_this_user);
        field("update_date", self.update_date);
    }
};
