#pragma once
// The backend contract as the local backend answers it: one member function per endpoint, all of them
// registered in the table of Routes(). Requests are served one at a time, each in one transaction.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "ApiRequest.h"
#include "GameData.h"
#include "Platform/Time/DateTime.h"
#include "PlayerStore.h"
#include "Service/Backend/Dto/AchievementDto.h"
#include "Service/Backend/Dto/ElementDto.h"
#include "Service/Backend/Dto/UserDto.h"

namespace Local {

class Api {
public:
    using Clock = std::function<Platform::DateTime()>;

    // `baseUrl` is the server's own address ending with "/", for the picture addresses it hands out.
    Api(const GameData& data, PlayerStore& store, Clock now, std::string baseUrl);

    ApiReply Handle(const ApiRequest& request);
    // Changes a stored player record in place; false when there is no such player.
    bool ModifyPlayer(const std::string& id, const std::function<void(UserDto&)>& change);

    // An error body: {"detail":{"status":code,"message":message}}.
    static ApiReply Error(int status, std::string code, std::string message);

private:
    using Params = std::map<std::string, std::string, std::less<>>;
    using Endpoint = ApiReply (Api::*)(const ApiRequest&, const Params&);
    struct Route {
        std::string_view method;
        std::string_view pattern; // path segments; "{name}" captures one
        Endpoint endpoint;
    };
    static const std::vector<Route>& Routes();

    ApiReply GetUser(const ApiRequest& request, const Params& params);
    ApiReply GetUserData(const ApiRequest& request, const Params& params);
    ApiReply ModifyUser(const ApiRequest& request, const Params& params);
    ApiReply GetCatalog(const ApiRequest& request, const Params& params);
    ApiReply Purchase(const ApiRequest& request, const Params& params);
    ApiReply Collect(const ApiRequest& request, const Params& params);
    ApiReply AddSignedReward(const ApiRequest& request, const Params& params);
    ApiReply GetCommonConfig(const ApiRequest& request, const Params& params);
    ApiReply UnlockHint(const ApiRequest& request, const Params& params);
    ApiReply GetUserElements(const ApiRequest& request, const Params& params);
    ApiReply GetUserElementsName(const ApiRequest& request, const Params& params);
    ApiReply GetElementsByIds(const ApiRequest& request, const Params& params);
    ApiReply GetDetailedElement(const ApiRequest& request, const Params& params);
    ApiReply GetElementDifference(const ApiRequest& request, const Params& params);
    ApiReply RateElement(const ApiRequest& request, const Params& params);
    ApiReply Merge(const ApiRequest& request, const Params& params);
    ApiReply GetLastInventedElements(const ApiRequest& request, const Params& params);

    enum class Source { Start, Merge, Reward };

    Platform::DateTime Now() const;
    UserDto RequirePlayer(const std::string& id);
    UserDto CreatePlayer(const std::string& id);
    void Refresh(UserDto& player);
    // Adds the element to the player; true when nobody had discovered it before.
    bool GiveElement(UserDto& player, const ElementInfo& element, Source source);
    void AddExperience(UserDto& player, int amount);
    std::vector<AchievementDto> UnlockAchievements(UserDto& player);
    void SpendEnergy(UserDto& player, int cost);
    bool HasInfiniteEnergy(const UserDto& player) const;
    void ApplySku(UserDto& player, const SkuDto& sku, std::vector<ElementDto>& newElements);
    ElementDto ElementView(const ElementInfo& element, const std::string& viewerId);
    std::string ImagePath(const std::string& name) const;

    const GameData& _data;
    PlayerStore& _store;
    Clock _now;
    std::string _baseUrl;
    std::mutex _mutex;
    std::atomic<std::int64_t> _issued{0};
};

} // namespace Local
