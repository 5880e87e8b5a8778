#pragma once
// Collecting pending rewards, and granting or checking the signed rewards of remote configuration.
#include <memory>

#include "Platform/Tasks/Task.h"
#include "Service/Backend/AuthorizeHttpService.h"
#include "Service/Backend/Dto/CollectDto.h"
#include "Service/Backend/Dto/RewardDto.h"

class CollectBackendService {
public:
    explicit CollectBackendService(std::shared_ptr<AuthorizeHttpService> httpService);

    // The caller fills user_id and to_collect.
    Platform::Task<CollectResponseDto> Collect(CollectRequestDto request);
    // A detail in the answer means the backend refused the grant.
    Platform::Task<AddSignedRewardResponse> AddSignedReward(RewardDto signedRewardDto);
    // A dry run of the grant: true only when the backend answers with success and without a refusal.
    // Never raises.
    Platform::Task<bool> CheckSignedReward(RewardDto signedRewardDto);

private:
    Platform::HttpRequest SignedRewardRequest(RewardDto signedRewardDto, bool dryRun) const;

    std::shared_ptr<AuthorizeHttpService> _httpService;
};
