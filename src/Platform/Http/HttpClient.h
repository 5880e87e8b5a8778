#pragma once
// HTTP over one libcurl multi handle. Requests run side by side without threads of our own; the
// frame loop calls Pump once per frame, which moves the transfers on and completes finished ones on
// the calling (main) thread. Connections are kept and reused between requests of one client.
//
// Send never throws for a status and never retries: every answer, 500 included, is a response, and a
// failed exchange is a response whose transportError is set. Redirects are returned, not followed.
// TLS peers are verified. Only method and path are logged, at debug level; never a header value.
#include <chrono>
#include <cstddef>
#include <curl/curl.h>
#include <memory>
#include <unordered_map>

#include "Platform/Http/HttpRequest.h"
#include "Platform/Http/HttpResponse.h"
#include "Platform/Tasks/Tasks.h"

namespace Platform {

class HttpClient {
public:
    HttpClient();
    // Requests still in flight complete with the transport failure "cancelled".
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the request at once. A cancelled token aborts it: the task ends with
    // OperationCanceledException.
    Task<HttpResponse> Send(HttpRequest request, CancellationToken token = {});

    // Never blocks. Completions resume their awaiters from inside this call.
    void Pump();
    // Blocks until a transfer has something to do or the limit passes; for loops without frames
    // (tools, tests). Pump afterwards.
    void WaitForActivity(std::chrono::milliseconds limit);

    std::size_t InFlight() const { return _transfers.size(); }

    // Ends the client early: requests in flight complete with the transport failure "cancelled",
    // kept connections close, and later requests fail at once. The destructor does the same.
    void Shutdown();

private:
    struct Transfer;
    struct MultiDeleter {
        void operator()(CURLM* multi) const;
    };

    void Abort(CURL* easy);

    std::unique_ptr<CURLM, MultiDeleter> _multi;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> _transfers;
    bool _pumping = false;
};

} // namespace Platform
