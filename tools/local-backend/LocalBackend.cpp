/*
 * Runs the HTTP server around the Api: Start loads the data, opens the store, binds the port,
 * builds the Api and serves on a background thread, and Stop takes it all down. A request is
 * turned into an ApiRequest, recorded in the served list, handled by the Api and copied into the
 * HTTP response. That list is shared between the serving side and its readers, so a mutex guards
 * it. Methods that need the Api test the pointer first, since it exists only between Start and
 * Stop.
 */
#include "LocalBackend.h"

#include "ElementSeeds.h"

#include <atomic>
#include <httplib.h>
#include <stdexcept>

#include "Api.h"
#include "Endpoint.h"
#include "GameData.h"
#include "Platform/Log/Log.h"
#include "PlayerStore.h"

namespace Local {
namespace {

constexpr const char* Host = "127.0.0.1";

// An empty body sets no content type; the error handler in Start recognises unanswered errors by
// that empty body.
void Send(httplib::Response& response, const ApiReply& reply) {
    response.status = reply.status;
    if (!reply.body.empty()) response.set_content(reply.body, "application/json");
}

} // namespace

LocalBackend::LocalBackend(Options options) : _options(std::move(options)) {}

LocalBackend::~LocalBackend() {
    Stop();
}

int LocalBackend::Start() {
    // Both checks come before anything is loaded or bound, so a second Start leaves the running
    // server untouched.
    if (_server) throw std::runtime_error("the local backend is already running");
    if (_options.credential.empty()) throw std::runtime_error("the local backend needs a credential");
    _data = std::make_unique<GameData>(GameData::Load(_options.assetsDir));
    _store = std::make_unique<PlayerStore>(_options.dataFile);

    auto server = std::make_unique<httplib::Server>();
    // Both ways of binding end in one number: the bound port, or -1 on failure. If port 8080 is
    // taken, bind_to_port gives false, `_port` becomes -1 and Start throws.
    _port = _options.port == 0 ? server->bind_to_any_port(Host)
                               : (server->bind_to_port(Host, _options.port) ? _options.port : -1);
    if (_port <= 0)
        throw std::runtime_error("cannot listen on " + std::string(Host) + ":" +
                                 std::to_string(_options.port));
    // Built only after binding, because with port 0 BaseUrl() knows the real port only then.
    _api = std::make_unique<Api>(*_data, *_store, _options.now, BaseUrl(), _options.credential);

    // Routing is the Api's own, on the raw target, so that encoded "/" and "," inside names survive.
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        const ApiRequest apiRequest(request.method, request.target, request.body,
                                    ApiRequest::Headers(request.headers.begin(), request.headers.end()));
        {
            // The lock covers just the recording, not the handling, so readers of the list never
            // wait for a request. Recording first means that refused requests are listed too.
            const std::lock_guard lock(_servedMutex);
            _served.emplace_back(apiRequest.Path(), request.target);
        }
        const ApiReply reply = _api->Handle(apiRequest);
        Platform::Log::Debug("Local backend: {} {} -> {}", request.method, apiRequest.Path(), reply.status);
        Send(response, reply);
    };
    // Must precede the catch-all below: httplib takes the first registered pattern that matches.
    RegisterPictureRoutes(*server);
    // [\s\S] also matches line breaks, which "." does not; a decoded path may contain one.
    const char* const everything = R"([\s\S]*)";
    server->Get(everything, handle);
    server->Post(everything, handle);
    // A POST without Content-Length has no body; the library would refuse it, so it is answered here.
    server->set_pre_routing_handler([handle](const httplib::Request& request, httplib::Response& response) {
        // A chunked POST has a body without Content-Length, so it takes the normal route as well.
        if (request.method != "POST" || request.has_header("Content-Length") ||
            request.has_header("Transfer-Encoding"))
            return httplib::Server::HandlerResponse::Unhandled;
        // Handled stops httplib from routing the request again, so it is recorded and answered
        // once.
        handle(request, response);
        return httplib::Server::HandlerResponse::Handled;
    });
    // Gives errors raised by the library itself the usual JSON shape; answers that already have a
    // body, such as the Api's own errors, pass unchanged.
    server->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.body.empty() && response.status != 204)
            Send(response, Error(response.status, "error", "Request not served"));
    });

    _server = std::move(server);
    // The socket already listens, so requests made before the loop runs wait in its backlog. Stop() is
    // lost on a loop that has not begun yet, so Start returns only once it has (or has ended).
    auto ended = std::make_shared<std::atomic<bool>>(false);
    // The flag is shared, not captured by reference, because the thread sets it long after Start
    // has returned.
    _thread = std::thread([server = _server.get(), ended] {
        server->listen_after_bind();
        *ended = true;
    });
    // Without the second condition, a loop that ended at once would keep Start waiting forever.
    while (!_server->is_running() && !*ended)
        std::this_thread::yield();
    Platform::Log::Info("Local backend started on port {}", _port);
    return _port;
}

// Does nothing when not running, so the destructor may follow an explicit Stop. The thread is
// joined before anything is destroyed, because its handlers use `_api`; the Api then goes before
// the store and data it was built on. The served list is kept and can still be read.
void LocalBackend::Stop() {
    if (!_server) return;
    _server->stop();
    if (_thread.joinable()) _thread.join();
    _server.reset();
    _api.reset();
    _store.reset();
    _data.reset();
}

std::string LocalBackend::BaseUrl() const {
    return "http://" + std::string(Host) + ":" + std::to_string(_port) + "/";
}

// The Local:: prefix is needed: inside this class the bare name would find the member itself. The
// seeding methods throw when the backend is not running, while the lookups further down answer
// false or none.
std::vector<std::string> LocalBackend::SeedElements(const std::string& playerId, int ownedTotal) {
    if (!_api) throw std::runtime_error("the local backend is not running");
    return Local::SeedElements(*_data, *_store, *_api, _options.credential, playerId, ownedTotal);
}

std::vector<std::string> LocalBackend::SeedNamedElements(const std::string& playerId,
                                                         const std::vector<std::string>& names) {
    if (!_api) throw std::runtime_error("the local backend is not running");
    return Local::SeedNamedElements(*_data, *_store, *_api, _options.credential, playerId, names);
}

std::vector<std::string> LocalBackend::GiveElements(const std::string& playerId,
                                                    const std::vector<std::string>& names) {
    if (!_api) throw std::runtime_error("the local backend is not running");
    return Local::GiveElements(*_data, *_store, *_api, _options.credential, playerId, names);
}

// Returns a copy made under the lock, so the caller may read it while requests are still being
// served.
std::vector<std::string> LocalBackend::ServedPaths() const {
    const std::lock_guard lock(_servedMutex);
    std::vector<std::string> paths;
    for (const auto& served : _served)
        paths.push_back(served.first);
    return paths;
}

// The second half of each pair is the raw target, with its percent-encoding intact.
std::vector<std::string> LocalBackend::ServedTargets() const {
    const std::lock_guard lock(_servedMutex);
    std::vector<std::string> targets;
    for (const auto& served : _served)
        targets.push_back(served.second);
    return targets;
}

// When the backend is not running, `change` is not called and the answer is false, the same as for
// an unknown player.
bool LocalBackend::ModifyPlayer(const std::string& id,
                                const std::function<void(nlohmann::ordered_json&)>& change) {
    return _api && _api->ModifyPlayer(id, change);
}

std::optional<LocalBackend::Rating> LocalBackend::FindRating(const std::string& playerId,
                                                             const std::string& elementName) {
    if (!_api) return std::nullopt;
    const auto rating = _api->FindRating(playerId, elementName);
    if (!rating) return std::nullopt;
    return Rating{rating->like, rating->review};
}

std::optional<nlohmann::ordered_json> LocalBackend::FindStorePurchase(const std::string& transactionId) {
    if (!_api) return std::nullopt;
    return _api->FindStorePurchase(transactionId);
}

bool LocalBackend::RecordInvention(const std::string& playerId, const std::string& elementName) {
    return _api && _api->RecordInvention(playerId, elementName);
}

} // namespace Local
