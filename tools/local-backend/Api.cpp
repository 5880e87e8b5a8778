/*
 * Answers requests by matching the path and method against the route table, checking the
 * credential and the request, and running the endpoint inside a store transaction. The other
 * public methods reach the same store directly, without a request. One mutex guards them all, so
 * the context and the store see one caller at a time.
 */
#include "Api.h"

#include <algorithm>

#include "Endpoints.h"
#include "Platform/Log/Log.h"

namespace Local {
namespace {

constexpr std::int64_t TicksPerMicrosecond = 10;

// Splits the pattern at its slashes and compares it part by part with the path. A part in braces
// takes whatever segment stands there: "a/{id}" against "a", "42" gives id = "42". The counts must
// be equal, so a placeholder covers exactly one segment.
bool MatchRoute(std::string_view pattern, const std::vector<std::string>& segments, Params& params) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const auto slash = pattern.find('/', start);
        parts.push_back(pattern.substr(start, slash == std::string_view::npos ? slash : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    if (parts.size() != segments.size()) return false;
    Params captured;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].starts_with('{'))
            captured.emplace(std::string(parts[i].substr(1, parts[i].size() - 2)), segments[i]);
        else if (parts[i] != segments[i])
            return false;
    }
    // Written only on a full match, so a pattern that fails halfway leaves no captures behind.
    params = std::move(captured);
    return true;
}

} // namespace

// `credential` is appended as it comes, so the caller must pass it already encoded for the header.
Api::Api(const GameData& data, PlayerStore& store, ApiContext::Clock now, std::string baseUrl,
         std::string credential)
    : _store(store), _context(data, store, std::move(now), std::move(baseUrl)),
      _authorization("Basic " + std::move(credential)) {}

ApiReply Api::Handle(const ApiRequest& request) {
    const std::lock_guard lock(_mutex);
    const Route* route = nullptr;
    bool pathKnown = false;
    Params params;
    for (const auto& candidate : Routes()) {
        if (!MatchRoute(candidate.pattern, request.Segments(), params)) continue;
        pathKnown = true;
        // The search goes on after a path match with another method, since a later route may serve
        // the same path; `pathKnown` then tells 405 from 404.
        if (candidate.method != request.Method()) continue;
        route = &candidate;
        break;
    }
    // An unmatched request does not count as open, so without the credential it gets 401 before
    // any 404 or 405.
    const bool open = route && route->guard == Guard::Open;
    if (!open && request.Header("Authorization") != _authorization)
        return Error(401, "unauthorized", "Missing or wrong credential");
    if (!route && pathKnown)
        return Error(405, "method_not_allowed", request.Method() + " is not served at " + request.Path());
    if (!route) return Error(404, "not_found", "No endpoint at " + request.Path());
    try {
        if (!open) CheckClientHeaders(request);
        CheckTexts(request);
        if (const auto id = params.find("id"); id != params.end() && route->guard == Guard::Client)
            CheckCaller(request, id->second);
        Database::Transaction transaction(_store.Db());
        ApiReply reply = route->endpoint(_context, request, params);
        // An endpoint that throws skips this commit and is answered by the handlers below.
        transaction.Commit();
        return reply;
    } catch (const ApiError& e) {
        return Error(e.status, e.code, e.message);
    } catch (const std::exception& e) {
        Platform::Log::Error("Local backend: {} {} failed: {}", request.Method(), request.Path(), e.what());
        return Error(500, "internal_error", e.what());
    }
}

// `change` runs with the mutex held and must not call back into this object, as the mutex is not
// recursive. The record is completed but not refreshed, so `change` sees the energy and week as
// stored.
bool Api::ModifyPlayer(const std::string& id, const std::function<void(nlohmann::ordered_json&)>& change) {
    const std::lock_guard lock(_mutex);
    Database::Transaction transaction(_store.Db());
    auto player = _store.LoadPlayer(id);
    if (!player) return false;
    ApiContext::Complete(*player);
    change(*player);
    _store.SavePlayer(id, *player);
    transaction.Commit();
    return true;
}

std::optional<Rating> Api::FindRating(const std::string& playerId, const std::string& elementName) {
    const std::lock_guard lock(_mutex);
    return _store.FindRating(playerId, elementName);
}

std::optional<nlohmann::ordered_json> Api::FindStorePurchase(const std::string& transactionId) {
    const std::lock_guard lock(_mutex);
    return _store.FindStorePurchase(transactionId);
}

// Only the discovery is added; the player's own record and counters stay as they are.
bool Api::RecordInvention(const std::string& playerId, const std::string& elementName) {
    const std::lock_guard lock(_mutex);
    if (!_context.Data().FindElement(elementName) || _store.FindDiscovery(elementName)) return false;
    // Distinct, rising times, so that the feed lists the inventions in the order they were recorded.
    std::int64_t newest = 0;
    for (const auto& discovery : _store.Discoveries())
        newest = std::max(newest, discovery.discovered);
    const std::int64_t now = _context.Now().UtcTicks().count();
    _store.AddDiscovery({elementName, playerId, std::max(now, newest + TicksPerMicrosecond)});
    return true;
}

} // namespace Local
