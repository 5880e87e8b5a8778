#pragma once
// A player account that only knows who is signed in; the other operations are not for these tests.
#include <stdexcept>
#include <string>

#include "Service/User/IUserService.h"

namespace TestSupport {

class FakeUserService final : public IUserService {
public:
    std::string userId;

    std::string GetUserId() const override { return userId; }
    bool IsAnonymous() const override { return true; }
    bool IsFirstLaunch() const override { return false; }
    Platform::Task<std::shared_ptr<const User>> GetUser(bool) override { throw NotHere(); }
    Platform::Task<bool> LoginInWithFacebook(bool) override { throw NotHere(); }
    Platform::Task<bool> LoginInWithApple(bool) override { throw NotHere(); }
    Platform::Task<bool> LoginInWithGooglePlayGames(bool) override { throw NotHere(); }
    Platform::Task<bool> ModifyUser(std::optional<RevenueDataDto>, std::optional<UserDataDto>) override {
        throw NotHere();
    }
    Platform::Task<std::pair<std::optional<UserData>, UserStats>> GetUserData(std::string) override {
        throw NotHere();
    }

private:
    static std::logic_error NotHere() { return std::logic_error("not part of the fake account"); }
};

} // namespace TestSupport
