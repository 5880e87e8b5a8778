#pragma once
// One request as the endpoints see it: the path split into percent-decoded segments and the query kept
// raw until a value is asked for, so that a "," or "&" encoded inside a name stays part of that name.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Local {

class ApiRequest {
public:
    // `target` is the request line's target, such as "/user/u1/elements?limit=10".
    ApiRequest(std::string method, std::string_view target, std::string body, std::string userIdHeader);

    const std::string& Method() const { return _method; }
    const std::vector<std::string>& Segments() const { return _segments; }
    const std::string& Path() const { return _path; } // as received, without the query
    const std::string& Body() const { return _body; }
    const std::string& UserIdHeader() const { return _userIdHeader; }

    // The first value of a query parameter, form-decoded ("+" is a blank).
    std::optional<std::string> Query(std::string_view name) const;
    // A query value split at `separator` before each part is decoded.
    std::optional<std::vector<std::string>> QueryList(std::string_view name, char separator) const;

private:
    std::string _method;
    std::string _path;
    std::vector<std::string> _segments;
    std::vector<std::pair<std::string, std::string>> _query; // decoded name, raw value
    std::string _body;
    std::string _userIdHeader;
};

struct ApiReply {
    int status = 200;
    std::string body;
};

// Malformed escapes are kept as they are.
std::string PercentDecode(std::string_view text, bool plusIsBlank);
// Everything but letters, digits and - _ . ~ becomes %XX.
std::string EncodeUriComponent(std::string_view text);

} // namespace Local
