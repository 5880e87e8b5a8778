/*
 * Builds the JSON replies, makes the errors that endpoints throw, and checks and reads what a
 * request carries. The Check functions and RequireLimit look at headers, path and query, while
 * RequestBody parses the body once and then hands out its members by type. Its readers all go
 * through Find, which treats a null member as a missing one, and through Wrong, which throws for a
 * member of another type. A missing member is therefore no error by itself, except for the player
 * in User.
 */
#include "Endpoint.h"

#include <charconv>

#include "Platform/Json/Json.h"

namespace Local {

namespace {

// Texts from the request (a name in the path, a header) may be any bytes; the answer stays JSON.
std::string Dump(const Json& json) {
    // Bytes that are not UTF-8 become the replacement character; the writer's default would throw
    // while the answer is being built.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

// The HTTP status goes into the reply, and the body carries the code as text:
// {"detail":{"status":"user_not_found","message":"..."}}.
ApiReply Error(int status, std::string_view code, std::string_view message) {
    return {status, Dump(Json{{"detail", {{"status", code}, {"message", message}}}})};
}

ApiReply Ok(const Json& answer) {
    return {200, Dump(answer)};
}

ApiError Unprocessable(std::string message) {
    return {422, "invalid_request", std::move(message)};
}

ApiError BadRequest(std::string message) {
    return {400, "bad_request", std::move(message)};
}

ApiError NotFound(std::string code, std::string message) {
    return {404, std::move(code), std::move(message)};
}

void CheckClientHeaders(const ApiRequest& request) {
    for (const char* header : {"App-Version", "Platform"}) {
        const auto value = request.Header(header);
        // An empty value counts as missing. The first header that fails ends the check, so the
        // message names just one.
        if (!value || value->empty()) throw Unprocessable(std::string("Missing header ") + header);
    }
}

// Unlike Dump, this uses the strict writer, which throws on broken UTF-8. A path segment "%FF"
// decodes to a single byte that is no valid text and is refused with 422.
void CheckTexts(const ApiRequest& request) {
    const auto check = [](const std::string& text, std::string_view what) {
        try {
            // The JSON writer is the check: what it refuses could not be stored or answered.
            Json(text).dump();
        } catch (const Json::type_error&) {
            throw Unprocessable(std::string(what) + " is not UTF-8 text");
        }
    };
    for (const auto& segment : request.Segments())
        check(segment, "A path segment");
    if (const auto caller = request.Header("User-Id")) check(*caller, "The header User-Id");
}

// A request without the header passes; only a header naming another player is refused.
void CheckCaller(const ApiRequest& request, std::string_view playerId) {
    const auto caller = request.Header("User-Id");
    if (caller && *caller != playerId)
        throw Unprocessable("User-Id " + *caller + " is not the player " + std::string(playerId));
}

int RequireLimit(const ApiRequest& request) {
    const auto text = request.Query("limit");
    if (!text) throw BadRequest("Missing limit");
    int limit = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), limit);
    // from_chars stops at the first character that does not fit, so the end has to be compared:
    // "10x" parses as 10 but is refused. So are "", "+10", "0", negative numbers and numbers too
    // large for an int.
    if (error != std::errc{} || end != text->data() + text->size() || limit <= 0)
        throw BadRequest("The limit must be a positive whole number");
    return limit;
}

RequestBody::RequestBody(const ApiRequest& request)
    : RequestBody(
          [&] {
              // Copying a value recurses once a level: a body nested deeper could exhaust the stack.
              if (Platform::Json::NestedTooDeeply(request.Body()))
                  throw Unprocessable("The body is nested too deeply");
              // With exceptions turned off, a broken or empty body comes back as a discarded
              // value, which the next line turns into a 422.
              Json parsed = Json::parse(request.Body(), nullptr, false);
              if (parsed.is_discarded()) throw Unprocessable("The body is not JSON");
              if (!parsed.is_object()) throw Unprocessable("The body is not a JSON object");
              return parsed;
          }(),
          request, "the body") {}

RequestBody::RequestBody(Json object, const ApiRequest& request, std::string where)
    : _object(std::move(object)), _request(request), _where(std::move(where)) {}

// Gives an object nested in the body the same typed readers. It works on a copy, and `where` names
// the object in error messages in place of "the body".
RequestBody RequestBody::Of(const Json& object, const ApiRequest& request, std::string where) {
    return RequestBody(object, request, std::move(where));
}

// The pointer leads into the object held here, so it must not be used after this RequestBody is
// gone.
const Json* RequestBody::Find(std::string_view name) const {
    const auto found = _object.find(name);
    return found == _object.end() || found->is_null() ? nullptr : &*found;
}

// Has to throw: the readers go on to use the member as the expected type right after calling it.
void RequestBody::Wrong(std::string_view name, std::string_view expected) const {
    throw Unprocessable("The member " + std::string(name) + " of " + _where + " is not " +
                        std::string(expected));
}

std::optional<std::string> RequestBody::Text(std::string_view name) const {
    const Json* member = Find(name);
    if (!member) return std::nullopt;
    if (!member->is_string()) Wrong(name, "a text");
    return member->get<std::string>();
}

// Missing and null read as false, but the text "true" or the number 1 is refused.
bool RequestBody::Bool(std::string_view name) const {
    const Json* member = Find(name);
    if (!member) return false;
    if (!member->is_boolean()) Wrong(name, "true or false");
    return member->get<bool>();
}

// Whole numbers are accepted too. A missing member gives 0, which the caller cannot tell from a 0
// that was sent.
double RequestBody::Number(std::string_view name) const {
    const Json* member = Find(name);
    if (!member) return 0;
    if (!member->is_number()) Wrong(name, "a number");
    return member->get<double>();
}

// A missing list gives nullopt and an empty one an empty vector. A null inside the list is
// refused, because the leniency of Find covers members only, not items.
std::optional<std::vector<std::string>> RequestBody::TextList(std::string_view name) const {
    const Json* member = Find(name);
    if (!member) return std::nullopt;
    if (!member->is_array()) Wrong(name, "a list of texts");
    std::vector<std::string> texts;
    for (const auto& item : *member) {
        if (!item.is_string()) Wrong(name, "a list of texts");
        texts.push_back(item.get<std::string>());
    }
    return texts;
}

// Null when the member is missing. The items are not checked, so the caller must test their types.
const Json* RequestBody::List(std::string_view name) const {
    const Json* member = Find(name);
    if (member && !member->is_array()) Wrong(name, "a list");
    return member;
}

const Json* RequestBody::Object(std::string_view name) const {
    const Json* member = Find(name);
    if (member && !member->is_object()) Wrong(name, "an object");
    return member;
}

// Returns copies, which stay valid without this RequestBody and can be passed to Of. A missing
// list and an empty one look the same, and a single item that is not an object refuses the whole
// list.
std::vector<Json> RequestBody::Objects(std::string_view name) const {
    const Json* member = Find(name);
    if (!member) return {};
    if (!member->is_array()) Wrong(name, "a list of objects");
    std::vector<Json> objects;
    for (const auto& item : *member) {
        if (!item.is_object()) Wrong(name, "a list of objects");
        objects.push_back(item);
    }
    return objects;
}

// Body and header may each name the player alone, but when both do they must agree. With "u1" in
// the body and "u2" in the header the request is refused with 422, as it is when neither names
// one.
std::string RequestBody::User() const {
    const auto header = _request.Header("User-Id");
    const auto id = Text("user_id");
    if (id && header && *id != *header)
        throw Unprocessable("User-Id " + *header + " is not the body's user " + *id);
    if (id) return *id;
    if (header) return *header;
    throw Unprocessable("Missing user_id");
}

} // namespace Local
