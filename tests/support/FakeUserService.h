#pragma once
// A player account that knows who is signed in and holds a player record: the record set here (or
// the one `fetch` gives on first use), replaced by UpdateUser as the account service does. Sign-in
// and profile operations are not for these tests.
#include <functional>
#include <stdexcept>
#include <string>

#include "Service/User/IUserService.h"

namespace TestSupport {

class FakeUserService final : public IUserService {
public:
    std::string userId;
    bool firstLaunch = false;
    std::shared_ptr<const User> user;
    std::function<std::shared_ptr<const User>()> fetch;

    std::string GetUserId() const override { return userId; }
    bool IsAnonymous() const override { return true; }
    bool IsFirstLaunch() const override { return firstLaunch; }
    Platform::Task<std::shared_ptr<const User>> GetUser(bool) override {
        if (!user && fetch) user = fetch();
        if (!user) throw NotHere();
        return Ready(user);
    }
    // Converts first: a record that does not convert changes nothing.
    void UpdateUser(const UserDto& userDto) {
        user = std::make_shared<const User>(User::FromDto(userDto));
        OnUserUpdated.Invoke(user);
    }
    void SetUser(User record) {
        user = std::make_shared<const User>(std::move(record));
        OnUserUpdated.Invoke(user);
    }
    Platform::Task<bool> LoginInWithFacebook(bool) override { throw NotHere(); }
    Platform::Task<bool> LoginInWithApple(bool) override { throw NotHere(); }
    Platform::Task<bool> LoginInWithGooglePlayGames(bool) override { throw NotHere(); }
    std::optional<Platform::Firebase::AuthError> LastSignInFailure() const override { return std::nullopt; }
    Platform::Task<bool> ModifyUser(std::optional<RevenueDataDto>, std::optional<UserDataDto>) override {
        throw NotHere();
    }
    Platform::Task<std::pair<std::optional<UserData>, UserStats>> GetUserData(std::string) override {
        throw NotHere();
    }

private:
    static Platform::Task<std::shared_ptr<const User>> Ready(std::shared_ptr<const User> value) {
        co_return value;
    }
    static std::logic_error NotHere() { return std::logic_error("not part of the fake account"); }
};

} // namespace TestSupport
