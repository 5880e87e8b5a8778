#pragma once
// One request as the endpoints see it: the path split into percent-decoded segments, the headers, and the
// query kept raw until a value is asked for, so that a "," or "&" encoded inside a name stays part of
// that name.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Local {

class ApiRequest {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    // `target` is the request line's target, such as "/user/u1/elements?limit=10". A segment is
    // percent-decoded only, so "%2E%2E" is the name ".." and "+" stays a plus sign.
    ApiRequest(std::string method, std::string_view target, std::string body, Headers headers = {});

    const std::string& Method() const { return _method; }
    const std::vector<std::string>& Segments() const { return _segments; }
    const std::string& Path() const { return _path; } // as received, without the query
    const std::string& Body() const { return _body; }
    // The first header of that name, whatever its letter case.
    std::optional<std::string> Header(std::string_view name) const;

    // The first value of a query parameter, percent-decoded: "+" is a plus sign, as in names.
    std::optional<std::string> Query(std::string_view name) const;
    // The same value form-decoded: "+" is a blank (the changed-elements time).
    std::optional<std::string> FormQuery(std::string_view name) const;
    // A query value split at `separator` before each part is percent-decoded.
    std::optional<std::vector<std::string>> QueryList(std::string_view name, char separator) const;

private:
    const std::string* RawQuery(std::string_view name) const;

    std::string _method;
    std::string _path;
    std::vector<std::string> _segments;
    std::vector<std::pair<std::string, std::string>> _query; // decoded name, raw value
    std::string _body;
    Headers _headers;
};

struct ApiReply {
    int status = 200;
    std::string body; // JSON; empty for an answer without a body
};

// Malformed escapes are kept as they are.
std::string PercentDecode(std::string_view text, bool plusIsBlank);
// Everything but letters, digits and - _ . ~ becomes %XX.
std::string EncodeUriComponent(std::string_view text);

} // namespace Local
