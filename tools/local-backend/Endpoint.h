#pragma once
// What every endpoint shares: the error answers, the checks of what the client always sends (its headers,
// its player, a well-formed body) and typed reading of a request body. An endpoint throws ApiError to end
// the request with an error body; Api turns it into the answer.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ApiRequest.h"

namespace Local {

using Json = nlohmann::ordered_json; // members stay in the order they are written

struct ApiError {
    int status;
    std::string code;
    std::string message;
};

// {"detail":{"status":code,"message":message}}, the body of every unsuccessful answer.
ApiReply Error(int status, std::string_view code, std::string_view message);
ApiReply Ok(const Json& answer);

// 422: the request breaks what the client always does (a missing header, another player, a bad body).
ApiError Unprocessable(std::string message);
// 400: a query the endpoint cannot serve.
ApiError BadRequest(std::string message);
ApiError NotFound(std::string code, std::string message);

// "App-Version" and "Platform" are on every request of the client.
void CheckClientHeaders(const ApiRequest& request);
// Path segments and "User-Id" are UTF-8 text, as the client sends them: names and ids are stored.
void CheckTexts(const ApiRequest& request);
// "User-Id", when sent, names the player the request speaks for.
void CheckCaller(const ApiRequest& request, std::string_view playerId);
// The positive whole number of the "limit" query parameter.
int RequireLimit(const ApiRequest& request);

// A request body that must be a JSON object; a member of the wrong type refuses the request with 422.
// An absent member and a null one read alike: as none, false, 0 or empty.
class RequestBody {
public:
    explicit RequestBody(const ApiRequest& request);

    std::optional<std::string> Text(std::string_view name) const;
    bool Bool(std::string_view name) const;
    double Number(std::string_view name) const;
    std::optional<std::vector<std::string>> TextList(std::string_view name) const;
    // An array member, or none.
    const Json* List(std::string_view name) const;
    // An object member, or none.
    const Json* Object(std::string_view name) const;
    // An array member of objects, empty when absent.
    std::vector<Json> Objects(std::string_view name) const;
    // The user the body speaks for: its user_id, else the "User-Id" header; 422 when neither is given
    // or they differ. The empty id of a client nobody signed in to is passed on.
    std::string User() const;

    static RequestBody Of(const Json& object, const ApiRequest& request, std::string where);

private:
    RequestBody(Json object, const ApiRequest& request, std::string where);
    const Json* Find(std::string_view name) const;
    [[noreturn]] void Wrong(std::string_view name, std::string_view expected) const;

    Json _object;
    const ApiRequest& _request;
    std::string _where; // "the body" or "the body's signed_reward", for the messages
};

} // namespace Local
