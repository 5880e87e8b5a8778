// The JSON reading of every record the backend sends: the same bytes are read as each answer type in
// turn, as HttpService reads a successful answer (and ErrorDto an unsuccessful one). A record that
// reads must write text that reads back to the same record, and the player record goes on into the
// player model, which refuses what it cannot use only with the exceptions it documents.
#include <stdexcept>

#include "FuzzSupport.h"
#include "Platform/Json/Json.h"
#include "Service/Backend/Dto/AchievementDto.h"
#include "Service/Backend/Dto/CatalogDto.h"
#include "Service/Backend/Dto/CollectDto.h"
#include "Service/Backend/Dto/CommonConfigDto.h"
#include "Service/Backend/Dto/ElementDto.h"
#include "Service/Backend/Dto/ErrorDto.h"
#include "Service/Backend/Dto/HintDto.h"
#include "Service/Backend/Dto/LastInventedElementsDto.h"
#include "Service/Backend/Dto/LeaderboardDto.h"
#include "Service/Backend/Dto/MergeDto.h"
#include "Service/Backend/Dto/RegisterUserDto.h"
#include "Service/Backend/Dto/UserDto.h"
#include "Service/Backend/Dto/UserElementsDto.h"
#include "Service/User/Model/User.h"

namespace {

// As Json::Read, on text parsed once for every type.
template <class T> void ReadAs(const Platform::Json::Value& document) {
    T record{};
    if (!Platform::Json::ReadInto(document, record)) return;
    const std::string written = Platform::Json::Write(record);
    auto again = Platform::Json::Read<T>(written);
    Fuzz::Check(again.Ok(), "a written record reads back");
    Fuzz::Check(Platform::Json::Write(again.Get()) == written, "a record reads back to itself");
    if constexpr (std::is_same_v<T, UserDto>) {
        try {
            User::FromDto(record);
        } catch (const std::runtime_error&) {
        } catch (const std::invalid_argument&) {
            // A tip without a rarity (ElementRarityExtensions::Parse).
        }
    }
}

template <class... T> void ReadAsEach(std::string_view text) {
    const auto document = Platform::Json::Parse(text);
    if (document) (ReadAs<T>(*document), ...);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReadAsEach<CatalogResponseDto, PurchaseResponseDto, CollectResponseDto, AddSignedRewardResponse,
               CommonConfigDto, ErrorDto, UnlockHintResponseDto, LastInventedElementsResponseDto,
               GlobalLeaderboardsResponseDto, WeeklyLeaderboardsResponseDto, MergeResponseDto,
               RegisterUserResponseDto, UserDto, GetUserDataResponse, ModifyUserRequestAndResponseDto,
               UserElementsDto, UserElementsNameDto, ElementsByIdsResponseDto,
               ExtendedElementsByIdsResponseDto, DetailedElementResponseDto, ElementDifferenceResponseDto,
               ElementDto, AchievementDto>(Fuzz::Text(data, size));
    return 0;
}
