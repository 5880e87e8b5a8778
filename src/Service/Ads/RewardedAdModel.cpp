/*
 * Reads a configuration text into the model by walking its Fields list, and answers with a message
 * instead of a partly filled model on failure.
 */
#include "Service/Ads/RewardedAdModel.h"

using namespace Platform;

Json::Result<RewardedAdModel> RewardedAdModel::Parse(std::string_view text) {
    using Result = Json::Result<RewardedAdModel>;
    const auto json = Json::Parse(text);
    if (!json) return Result::Failure(json.Error());
    if (!json->is_object()) return Result::Failure("the rewarded ad record is not a JSON object");
    RewardedAdModel model;
    std::string wrong;
    Fields(model, [&](const char* name, auto& member) {
        const Json::Value* found = Json::FindMember(*json, name);
        // A missing member keeps its default, so MaxCount stays 0; only the first unreadable name
        // is reported.
        if (found && !Json::ReadInto(*found, member, Json::Path{nullptr, name, std::nullopt}) &&
            wrong.empty())
            wrong = name;
    });
    if (!wrong.empty()) return Result::Failure("the rewarded ad record's " + wrong + " cannot be read");
    return Result::Success(std::move(model));
}
