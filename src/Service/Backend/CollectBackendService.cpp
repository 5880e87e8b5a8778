/*
 * Posts reward collection and signed reward grants. The real grant and its dry run share
 * SignedRewardRequest and differ only in the flag they pass. Collect and AddSignedReward let
 * errors reach the caller, while CheckSignedReward turns them into false.
 */
#include "Service/Backend/CollectBackendService.h"

#include "Platform/Log/Log.h"

using namespace Platform;

namespace {

// Only whether a dry run was refused: a detail of any shape counts, even one the error record
// cannot hold.
struct DryRunAnswer {
    // Kept as raw JSON so that a plain text, a list or an object are all accepted; null means no
    // refusal.
    Json::Value detail;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("detail", self.detail);
    }
};

} // namespace

CollectBackendService::CollectBackendService(std::shared_ptr<AuthorizeHttpService> httpService)
    : _httpService(std::move(httpService)) {}

Task<CollectResponseDto> CollectBackendService::Collect(CollectRequestDto body) {
    const std::string url = _httpService->GetUrl("collect");
    HttpRequest request = HttpService::Post(url, body);
    auto answer = co_await _httpService->Send<CollectResponseDto>(std::move(request));
    co_return HttpService::RequireAnswer(std::move(answer), url);
}

Task<AddSignedRewardResponse> CollectBackendService::AddSignedReward(RewardDto signedRewardDto) {
    HttpRequest request = SignedRewardRequest(std::move(signedRewardDto), false);
    // Copied before the request is moved into Send, because RequireAnswer still needs the address
    // afterwards.
    const std::string url = request.url;
    auto answer = co_await _httpService->Send<AddSignedRewardResponse>(std::move(request));
    // The detail is not examined here, so a caller must test it before treating the reward as
    // granted.
    co_return HttpService::RequireAnswer(std::move(answer), url);
}

Task<bool> CollectBackendService::CheckSignedReward(RewardDto signedRewardDto) {
    // Read before the record is moved into the request; a reward without an id is logged with an
    // empty one.
    const std::string rewardId = signedRewardDto.reward_id.value_or("");
    // Covers building the request as well as awaiting it, so a standard exception from either ends
    // as false.
    try {
        HttpRequest request = SignedRewardRequest(std::move(signedRewardDto), true);
        const auto answer = co_await _httpService->Send<DryRunAnswer>(std::move(request));
        // A refusal may come back with a success status; its detail tells.
        if (answer && !answer->detail.is_null()) {
            Log::Info("The backend would not grant the signed reward {}: {}", rewardId,
                      answer->detail.dump());
            co_return false;
        }
        co_return true;
    } catch (const std::exception& e) {
        // The caller gets the same false as for a refusal; only the log tells the two apart.
        Log::Info("The check of the signed reward {} failed: {}", rewardId, e.what());
        co_return false;
    }
}

// The player id is filled in here, so callers hand over only the reward. The reward itself is
// moved in unchanged.
HttpRequest CollectBackendService::SignedRewardRequest(RewardDto signedRewardDto, bool dryRun) const {
    AddSignedRewardRequest body;
    body.user_id = _httpService->GetUserId();
    body.signed_reward = std::move(signedRewardDto);
    body.dry_run = dryRun;
    return HttpService::Post(_httpService->GetUrl("add_signed_reward"), body);
}
