// The local backend's whole request handling on an emptied in-memory store: an input is a session of
// requests separated by lines "---". A request is "METHOD TARGET", its headers one "Name: value" a line,
// an empty line and the body. Each request also carries the credential and the client's headers after
// its own, so a request may override them. Every answer must be one the contract allows: a known status
// and a JSON body, and never an internal error.
#include <memory>
#include <nlohmann/json.hpp>

#include "Api.h"
#include "FuzzSupport.h"
#include "GameData.h"
#include "PlayerStore.h"

namespace {

constexpr const char* Credential = "fuzz";
const Local::GameData* data;
Local::PlayerStore* store;

Local::ApiRequest Request(std::string_view text) {
    const auto lineEnd = text.find('\n');
    const std::string_view line = text.substr(0, lineEnd);
    const auto blank = line.find(' ');
    const std::string method(line.substr(0, blank));
    const std::string_view target = blank == std::string_view::npos ? "" : line.substr(blank + 1);
    Local::ApiRequest::Headers headers;
    std::string_view rest = lineEnd == std::string_view::npos ? "" : text.substr(lineEnd + 1);
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        const std::string_view header = rest.substr(0, end);
        rest = end == std::string_view::npos ? "" : rest.substr(end + 1);
        if (header.empty()) break;
        const auto colon = header.find(": ");
        if (colon != std::string_view::npos)
            headers.emplace_back(header.substr(0, colon), header.substr(colon + 2));
    }
    headers.emplace_back("Authorization", std::string("Basic ") + Credential);
    headers.emplace_back("App-Version", "1.0");
    headers.emplace_back("Platform", "fuzz");
    return Local::ApiRequest(method, target, std::string(rest), std::move(headers));
}

bool Allowed(int status) {
    for (const int allowed : {200, 204, 400, 401, 402, 404, 405, 409, 422})
        if (status == allowed) return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    static const Local::GameData theData = Local::GameData::Load(FUZZ_BACKEND_DATA_DIR);
    data = &theData;
    static Local::PlayerStore theStore(":memory:");
    store = &theStore;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    // Emptied rather than made anew: creating the schema costs more than most sessions.
    store->Db().Execute(
        "DELETE FROM players; DELETE FROM player_elements; DELETE FROM discoveries; DELETE FROM ratings");
    Local::Api api(
        *data, *store, [] { return *Platform::DateTime::Parse("2024-05-05T12:00:00Z"); }, "http://fuzz/",
        Credential);
    for (const auto text : Fuzz::Parts(Fuzz::Text(bytes, size), 16)) {
        const Local::ApiReply reply = api.Handle(Request(text));
        if (!Allowed(reply.status)) std::fprintf(stderr, "status %d: %s\n", reply.status, reply.body.c_str());
        Fuzz::Check(Allowed(reply.status), "the answer has a status the contract allows");
        Fuzz::Check(reply.body.empty() || nlohmann::json::accept(reply.body), "the answer's body is JSON");
    }
    return 0;
}
