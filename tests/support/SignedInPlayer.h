#pragma once
// The whole game signed in as one player of the local backend, until the account service is bound:
// a stand-in account whose record is the backend's, and which applies the records of answers.
#include <functional>
#include <memory>
#include <string>

#include "LocalBackend.h"
#include "Platform/Json/Json.h"
#include "Service/Combinations/CombinationService.h"
#include "support/FakeUserService.h"

namespace TestSupport {

// The player's record as the backend keeps it, made when missing.
inline User BackendUser(Local::LocalBackend& backend, const std::string& id) {
    backend.SeedElements(id, 0);
    nlohmann::ordered_json record;
    backend.ModifyPlayer(id, [&](nlohmann::ordered_json& player) { record = player; });
    return User::FromDto(Platform::Json::FromValue<UserDto>(record));
}

struct SignedInPlayer {
    std::shared_ptr<FakeUserService> account = std::make_shared<FakeUserService>();

    explicit SignedInPlayer(std::string id) { account->userId = std::move(id); }

    // For GameHarness::Options::bindings.
    std::function<void(Platform::DiContainer&)> Bindings() const {
        return [account = account](Platform::DiContainer& c) {
            if (c.HasBinding<IUserService>()) return;
            c.Bind<IUserService>().FromInstance(account);
            c.Bind<CombinationService::UpdateUser>().FromInstance(
                std::make_shared<CombinationService::UpdateUser>(
                    [account](const UserDto& user) { account->UpdateUser(user); }));
        };
    }
    // Makes the player on the backend; its record comes from there on first use.
    void UseBackend(Local::LocalBackend& backend) {
        backend.SeedElements(account->userId, 0);
        account->fetch = [&backend, id = account->userId] {
            return std::make_shared<const User>(BackendUser(backend, id));
        };
    }
};

} // namespace TestSupport
