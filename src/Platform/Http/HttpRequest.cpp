/*
 * Looks up request headers by name and gives each method its wire spelling. The lookup is a linear
 * scan in sending order, so the first of several equal names wins.
 */
#include "Platform/Http/HttpRequest.h"

#include <algorithm>
#include <cctype>

namespace Platform {

std::optional<std::string> FindHeader(const HttpHeaders& headers, std::string_view name) {
    const auto sameName = [name](const auto& header) {
        // Passing both ends makes names of different length unequal, so "Accept" does not match
        // "Accept-Language".
        return std::equal(header.first.begin(), header.first.end(), name.begin(), name.end(),
                          [](char a, char b) {
                              // tolower is undefined for negative values, which a plain char may
                              // hold.
                              return std::tolower(static_cast<unsigned char>(a)) ==
                                     std::tolower(static_cast<unsigned char>(b));
                          });
    };
    const auto found = std::find_if(headers.begin(), headers.end(), sameName);
    if (found == headers.end()) return std::nullopt;
    return found->second;
}

std::string_view ToString(HttpMethod method) {
    switch (method) {
    case HttpMethod::Get:
        return "GET";
    case HttpMethod::Post:
        return "POST";
    case HttpMethod::Put:
        return "PUT";
    case HttpMethod::Patch:
        return "PATCH";
    case HttpMethod::Delete:
        return "DELETE";
    case HttpMethod::Head:
        return "HEAD";
    }
    return "GET";
}

} // namespace Platform
