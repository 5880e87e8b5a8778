#include "Service/Backend/CollectBackendService.h"

#include "Platform/Log/Log.h"

using namespace Platform;

CollectBackendService::CollectBackendService(std::shared_ptr<AuthorizeHttpService> httpService)
    : _httpService(std::move(httpService)) {}

Task<CollectResponseDto> CollectBackendService::Collect(CollectRequestDto body) {
    const std::string url = _httpService->GetUrl("collect");
    HttpRequest request = HttpService::Post(url, body);
    auto answer = co_await _httpService->Send<CollectResponseDto>(std::move(request));
    co_return HttpService::RequireAnswer(std::move(answer), url);
}

Task<AddSignedRewardResponse> CollectBackendService::AddSignedReward(RewardDto signedRewardDto) {
    auto answer = co_await SendSignedReward(std::move(signedRewardDto), false);
    co_return HttpService::RequireAnswer(std::move(answer), _httpService->GetUrl("add_signed_reward"));
}

Task<bool> CollectBackendService::CheckSignedReward(RewardDto signedRewardDto) {
    const std::string rewardId = signedRewardDto.reward_id.value_or("");
    try {
        const auto answer = co_await SendSignedReward(std::move(signedRewardDto), true);
        // A refusal may come back with a success status; its detail tells.
        if (answer && answer->detail) {
            Log::Info("The backend would not grant the signed reward {}: {}", rewardId,
                      answer->detail->status.value_or(""));
            co_return false;
        }
        co_return true;
    } catch (const std::exception& e) {
        Log::Info("The check of the signed reward {} failed: {}", rewardId, e.what());
        co_return false;
    }
}

Task<std::optional<AddSignedRewardResponse>>
CollectBackendService::SendSignedReward(RewardDto signedRewardDto, bool dryRun) {
    AddSignedRewardRequest body;
    body.user_id = _httpService->GetUserId();
    body.signed_reward = std::move(signedRewardDto);
    body.dry_run = dryRun;
    HttpRequest request = HttpService::Post(_httpService->GetUrl("add_signed_reward"), body);
    co_return co_await _httpService->Send<AddSignedRewardResponse>(std::move(request));
}
