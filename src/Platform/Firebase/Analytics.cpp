/*
 * Turns an event's typed parameters into a JSON object, appends it with the current user id to the
 * lines file, and keeps the typed original in memory.
 */
#include "Platform/Firebase/Analytics.h"

#include "Platform/Log/Log.h"

namespace Platform::Firebase {

void Analytics::LogEvent(const std::string& name, std::vector<Parameter> parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& p : parameters)
        std::visit(
            [&](const auto& v) {
                // A parameter without a value becomes JSON null, so its name still appears in the
                // record.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
                    params[p.name] = nullptr;
                else
                    params[p.name] = v;
            },
            p.value);
    Log::Debug("Analytics event {} {}", name, params.dump());
    _file.Append({{"event", name}, {"parameters", params}, {"user_id", _userId}});
    // The parameters are moved last, once the JSON has been built from them.
    _events.push_back({name, std::move(parameters)});
}

void Analytics::SetUserId(const std::string& userId) {
    _userId = userId;
}

} // namespace Platform::Firebase
