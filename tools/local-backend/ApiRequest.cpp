/*
 * Turns a request target into decoded path segments and query pairs, and reads them back. The
 * constructor cuts at the raw separators first and decodes afterwards, so an encoded "/" or "&"
 * stays inside its name. Query values stay raw; Query, FormQuery and QueryList fetch them through
 * RawQuery and decode them by their own rules at each call.
 */
#include "ApiRequest.h"

#include <algorithm>
#include <cctype>

namespace Local {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A text without the separator, even an empty one, gives one part, and "a//b" split at "/" gives
// "a", "" and "b". The parts are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

} // namespace

ApiRequest::ApiRequest(std::string method, std::string_view target, std::string body, Headers headers)
    : _method(std::move(method)), _body(std::move(body)), _headers(std::move(headers)) {
    const auto question = target.find('?');
    std::string_view path = target.substr(0, question);
    _path = std::string(path);
    // Without this "/user/u1" would begin with an empty segment. A slash at the end still adds an
    // empty last segment.
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    for (const auto segment : Split(path, '/'))
        _segments.push_back(PercentDecode(segment, false));
    if (question == std::string_view::npos) return;
    for (const auto pair : Split(target.substr(question + 1), '&')) {
        if (pair.empty()) continue;
        const auto equals = pair.find('=');
        const auto name = pair.substr(0, equals);
        // A parameter without "=" is kept with an empty value, so it counts as present. Only the
        // first "=" divides: "a=b=c" has the value "b=c".
        const auto value = equals == std::string_view::npos ? std::string_view{} : pair.substr(equals + 1);
        _query.emplace_back(PercentDecode(name, false), std::string(value));
    }
}

std::optional<std::string> ApiRequest::Header(std::string_view name) const {
    const auto same = [](std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   // tolower is undefined for negative values, which a plain char above 127 may
                   // have.
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    };
    for (const auto& [key, value] : _headers)
        if (same(key, name)) return value;
    return std::nullopt;
}

const std::string* ApiRequest::RawQuery(std::string_view name) const {
    for (const auto& [key, value] : _query)
        if (key == name) return &value;
    return nullptr;
}

std::optional<std::string> ApiRequest::Query(std::string_view name) const {
    const std::string* raw = RawQuery(name);
    if (!raw) return std::nullopt;
    return PercentDecode(*raw, false);
}

std::optional<std::string> ApiRequest::FormQuery(std::string_view name) const {
    const std::string* raw = RawQuery(name);
    if (!raw) return std::nullopt;
    return PercentDecode(*raw, true);
}

std::optional<std::vector<std::string>> ApiRequest::QueryList(std::string_view name, char separator) const {
    const std::string* raw = RawQuery(name);
    if (!raw) return std::nullopt;
    std::vector<std::string> items;
    // With "," as separator, "fire%2Cice,water" gives "fire,ice" and "water". A parameter that is
    // present but empty gives one empty item, not an empty list.
    for (const auto part : Split(*raw, separator))
        items.push_back(PercentDecode(part, false));
    return items;
}

std::string PercentDecode(std::string_view text, bool plusIsBlank) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Two characters must follow the "%". "%41" becomes 4 * 16 + 1 = 65, the letter "A"; "%4"
        // at the end and "%zz" fall through and are copied one character at a time.
        if (c == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += plusIsBlank && c == '+' ? ' ' : c;
    }
    return out;
}

std::string EncodeUriComponent(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Unsigned, so that the shift below gives an index from 0 to 15 for bytes above 127 too.
        // The byte 0x2F becomes "%2F".
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (plain || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
            continue;
        }
        out += '%';
        out += Hex[u >> 4];
        out += Hex[u & 0xF];
    }
    return out;
}

} // namespace Local
