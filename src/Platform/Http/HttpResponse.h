#pragma once
// What a request ends with: either an HTTP answer (any status, never an exception) or a transport
// failure (no answer: refused, reset, timed out, TLS, too large, ...). The two never mix: a failure
// has status 0 and nothing else.
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Http/HttpRequest.h"

namespace Platform {

struct HttpResponse {
    int status = 0;
    // From the status line; the standard phrase when the server sent none (HTTP/2 never does).
    std::string reason;
    HttpHeaders headers;
    std::string body;
    // Set exactly when no HTTP answer was received.
    std::optional<std::string> transportError;

    static HttpResponse TransportFailure(std::string message);

    bool IsTransportFailure() const { return transportError.has_value(); }
    bool IsSuccessStatus() const { return !transportError && status >= 200 && status <= 299; }
    // The first header of that name, compared without regard to case.
    std::optional<std::string> Header(std::string_view name) const;

    // "Not Found" for 404; empty for codes without a registered phrase.
    static std::string_view StandardReasonPhrase(int status);
};

} // namespace Platform
