#pragma once
// The player account: who is signed in, the current player record and its changes, sign-in with
// outside providers, profile and revenue changes, and other players' public data.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Platform/Events/Event.h"
#include "Platform/Firebase/Authentication.h"
#include "Platform/Tasks/Task.h"
#include "Service/Backend/Dto/UserDto.h"
#include "Service/User/Model/User.h"

class IUserService {
public:
    virtual ~IUserService() = default;

    // The signed-in Firebase user's id; empty when nobody is signed in.
    virtual std::string GetUserId() const = 0;
    // True when the signed-in user is anonymous or has no linked provider. Needs a signed-in user.
    virtual bool IsAnonymous() const = 0;
    // True once the registration popup had to be shown in this run.
    virtual bool IsFirstLaunch() const = 0;
    // The cached record unless forced or none is cached; otherwise fetched from the backend.
    virtual Platform::Task<std::shared_ptr<const User>> GetUser(bool force) = 0;
    // Raised with every new record after it has been stored.
    Platform::Event<std::shared_ptr<const User>> OnUserUpdated;
    virtual Platform::Task<bool> LoginInWithFacebook(bool link) = 0;
    virtual Platform::Task<bool> LoginInWithApple(bool link) = 0;
    virtual Platform::Task<bool> LoginInWithGooglePlayGames(bool link) = 0;
    // Why the last sign-in or link with a provider failed; none after a success or a refusal by the
    // player.
    virtual std::optional<Platform::Firebase::AuthError> LastSignInFailure() const = 0;
    // Sends a partial profile and/or revenue record and applies the answer. Never fails towards the
    // caller (failures go to the crash reporter); true when the answer's record was stored.
    virtual Platform::Task<bool> ModifyUser(std::optional<RevenueDataDto> revenueDataDto,
                                            std::optional<UserDataDto> userDataDto) = 0;
    // Another player's public profile and statistics, fetched once per run.
    virtual Platform::Task<std::pair<std::optional<UserData>, UserStats>> GetUserData(std::string userId) = 0;
};
