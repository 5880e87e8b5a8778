#pragma once
// One picture of a definition: its role, its cloud object, and the picture once loaded.
#include <memory>
#include <optional>
#include <string>

#include "Platform/UI/Sprite.h"

struct Asset {
    static constexpr const char* Banner = "banner";

    std::optional<std::string> Name;
    std::optional<std::string> FirebaseFileName;
    std::shared_ptr<Platform::Sprite> Sprite; // run time only, never read or written

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("Name", self.Name);
        field("FirebaseFileName", self.FirebaseFileName);
    }
};
