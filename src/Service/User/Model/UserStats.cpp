#include "Service/User/Model/UserStats.h"

#include <cstdint>

UserStats UserStats::FromDto(const UserStatsDto& dto) {
    UserStats stats;
    stats.InventedElements = dto.invented_elements;
    stats.NumberOfCreatedElements = dto.number_of_created_elements;
    stats.NumberOfElements = dto.number_of_elements;
    stats.NumberOfMerges = dto.number_of_merges;
    // The wire's own common count is not trusted; inconsistent counts may go negative, and wrap like
    // 32-bit arithmetic rather than overflow.
    const std::int64_t common = std::int64_t{dto.number_of_elements} - dto.number_of_rare_elements -
                                dto.number_of_epic_elements - dto.number_of_legendary_elements -
                                dto.number_of_divine_elements;
    stats.NumberOfCommonElements = static_cast<std::int32_t>(static_cast<std::uint32_t>(common));
    stats.NumberOfRareElements = dto.number_of_rare_elements;
    stats.NumberOfEpicElements = dto.number_of_epic_elements;
    stats.NumberOfLegendaryElements = dto.number_of_legendary_elements;
    stats.NumberOfDivineElements = dto.number_of_divine_elements;
    return stats;
}
