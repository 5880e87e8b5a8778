/*
 * Reads the player record, raises one of its two revenue totals and sends the new total through
 * the account service. Both public additions meet in Add, whose lock covers the whole read and
 * send.
 */
#include "Service/UserRevenue/UserRevenueService.h"

#include "Service/User/IUserService.h"

using namespace Platform;

UserRevenueService::UserRevenueService(std::shared_ptr<IUserService> userService)
    : _userService(std::move(userService)) {}

Task<> UserRevenueService::AddAdsRevenue(double revenue) {
    return Add(true, revenue);
}

Task<> UserRevenueService::AddInAppRevenue(float revenue) {
    return Add(false, static_cast<double>(revenue));
}

Task<UserRevenueData> UserRevenueService::GetUserRevenue() {
    const auto user = co_await _userService->GetUser(false);
    co_return user->UserRevenueData;
}

Task<> UserRevenueService::Add(bool ads, double amount) {
    auto lock = _lock;
    co_await lock->WaitAsync();
    std::exception_ptr failure;
    try {
        const auto user = co_await _userService->GetUser(false);
        // With a held total of 1.50 and an amount of 0.25, the backend is sent 1.75 and not 0.25.
        RevenueDataDto revenue;
        if (ads)
            revenue.ads_revenue = amount + user->UserRevenueData.AdsRevenue;
        else
            revenue.in_app_revenue = user->UserRevenueData.InAppRevenue + amount;
        co_await _userService->ModifyUser(revenue, std::nullopt);
    } catch (...) {
        failure = std::current_exception();
    }
    // The error is kept until here so that the lock is freed before the caller sees it.
    lock->Release();
    if (failure) std::rethrow_exception(failure);
}
