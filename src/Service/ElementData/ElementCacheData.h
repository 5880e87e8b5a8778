#pragma once
// The 8-byte record of one element in the element cache file, in its order on disk. Category bytes are
// positions in the common configuration's sorted category list, NoCategory for none.
#include <array>
#include <cstdint>

namespace ElementData {

struct ElementCacheData {
    static constexpr std::uint8_t NoCategory = 0xFF;

    std::uint8_t Category1 = NoCategory;
    std::uint8_t Category2 = NoCategory;
    std::uint8_t Category3 = NoCategory;
    std::uint8_t Category4 = NoCategory;
    std::uint8_t ImageVersion = 0;
    std::uint8_t Rarity = 0;
    std::uint8_t FirstEver = 0;
    std::uint8_t Reserved2 = 0;

    static constexpr int GetSize() { return 8; }
    std::array<std::uint8_t, 8> GetBytes() const {
        return {Category1, Category2, Category3, Category4, ImageVersion, Rarity, FirstEver, Reserved2};
    }
    static ElementCacheData FromBytes(const std::uint8_t* bytes) {
        return {bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7]};
    }
    std::array<std::uint8_t, 4> Categories() const { return {Category1, Category2, Category3, Category4}; }

    friend bool operator==(const ElementCacheData&, const ElementCacheData&) = default;
};

} // namespace ElementData
