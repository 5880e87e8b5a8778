/*
 * Converts an optional wire profile, keeping an absent one absent. Missing texts and lists become
 * empty, and a bad acceptance date falls back to the minimum instead of failing the record. The
 * rarity list is the exception among the lists, since it keeps the difference between absent and
 * empty.
 */
#include "Service/User/Model/UserData.h"

#include "Service/Elements/ElementRarityExtensions.h"
#include "Service/User/Model/UserDateParse.h"

std::optional<UserData> UserData::FromDto(const std::optional<UserDataDto>& dto) {
    if (!dto) return std::nullopt;
    UserData data;
    data.Name = dto->name.value_or("");
    data.ProfileAvatarElement = dto->profile_avatar_element.value_or("");
    data.ProfileFixedElements = dto->profile_fixed_elements.value_or(std::vector<std::string>{});
    data.ProfileFixedFirstEver = dto->profile_fixed_first_ever.value_or(std::vector<bool>{});
    // Built aside and assigned once complete; a present but empty list still gives an empty list,
    // not an absent one.
    if (dto->profile_fixed_rarity) {
        std::vector<ElementRarity> rarities;
        rarities.reserve(dto->profile_fixed_rarity->size());
        for (const auto& rarity : *dto->profile_fixed_rarity)
            rarities.push_back(ElementRarityExtensions::Parse(std::string_view(rarity)));
        data.ProfileFixedRarity = std::move(rarities);
    }
    data.Title = dto->title.value_or(std::vector<std::string>{});
    data.TermsOfServiceAcceptDate = UserDateParse::Lenient(dto->terms_of_service_accept_date);
    data.Data = dto->data;
    return data;
}
