#pragma once
// Keeps the backend's running totals of what the player earned the game: adds an amount to the
// current record's total and sends the new total. Additions run one at a time, so an addition made
// while another is in flight starts from the total that one stored and every amount counts.
#include <memory>

#include "Platform/Tasks/AsyncLock.h"
#include "Platform/Tasks/Task.h"
#include "Service/User/Model/UserRevenueData.h"

class IUserService;

class UserRevenueService {
public:
    explicit UserRevenueService(std::shared_ptr<IUserService> userService);

    // A failure to send is the account's to report; the addition is then lost. A failed fetch of the
    // record (none cached) ends the addition with that error before anything is sent.
    Platform::Task<> AddAdsRevenue(double revenue);
    Platform::Task<> AddInAppRevenue(float revenue);
    Platform::Task<UserRevenueData> GetUserRevenue();

private:
    // Adds to the ads total (ads) or to the in-app total.
    Platform::Task<> Add(bool ads, double amount);

    std::shared_ptr<IUserService> _userService;
    // Shared with the additions in flight: one may end after the service.
    std::shared_ptr<Platform::AsyncLock> _lock = std::make_shared<Platform::AsyncLock>();
};
