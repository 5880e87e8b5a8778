#pragma once
// What HttpClient sends: a method, an absolute URL, headers in the order they go out, a body and limits.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

// Header lines in wire order; names may repeat.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// The value of the first header of that name, compared without regard to case.
std::optional<std::string> FindHeader(const HttpHeaders& headers, std::string_view name);

enum class HttpMethod { Get, Post, Put, Patch, Delete, Head };

std::string_view ToString(HttpMethod method);

struct HttpRequest {
    static constexpr std::chrono::milliseconds DefaultTimeout{30000};

    HttpMethod method = HttpMethod::Get;
    std::string url{};
    HttpHeaders headers{};
    // Sent as given (bytes or UTF-8 text). Without a "Content-Type" header none is sent.
    std::string body{};
    // For the whole exchange, connecting included. Running out is a transport failure.
    std::chrono::milliseconds timeout = DefaultTimeout;
    // A longer response body is a transport failure; for downloads of untrusted size.
    std::optional<std::size_t> maxResponseBytes{};
};

} // namespace Platform
