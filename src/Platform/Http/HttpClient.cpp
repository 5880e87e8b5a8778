/*
 * Runs HTTP requests through one curl multi handle. Send sets up a Transfer whose address curl
 * holds for its callbacks, and stores it in _transfers under its easy handle. It leaves that map
 * when Pump finds it finished, when Abort cancels it or when Shutdown ends the client. Each of
 * these takes the easy handle off the multi handle before freeing it, and completes the source
 * last, because the awaiting code may call straight back into the client.
 */
#include "Platform/Http/HttpClient.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <string_view>
#include <vector>

#include "Platform/Http/Url.h"
#include "Platform/Log/Log.h"

namespace Platform {

namespace {

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

// The global setup has to come before other curl calls and is shared by all clients, hence the
// once flag.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// "HTTP/1.1 404 Not Found" -> "Not Found"; "HTTP/2 404" -> "".
std::string ReasonOfStatusLine(std::string_view line) {
    const auto afterVersion = line.find(' ');
    if (afterVersion == std::string_view::npos) return {};
    const auto afterCode = line.find(' ', afterVersion + 1);
    if (afterCode == std::string_view::npos) return {};
    // A line such as "HTTP/2 404 " has a second space with nothing behind it; trimming then leaves
    // an empty reason.
    return std::string(Trim(line.substr(afterCode + 1)));
}

} // namespace

// Everything one request needs until it ends. curl keeps raw pointers to this object, its error
// buffer, its header list and the request body, so it lives behind a unique_ptr and must stay at
// one address while the transfer runs.
struct HttpClient::Transfer {
    EasyHandle easy;
    HeaderList headerList;
    HttpRequest request;
    HttpResponse response;
    CompletionSource<HttpResponse> source;
    CancellationRegistration registration;
    std::string logName; // method and path: no query, no header
    bool tooLarge = false;
    std::array<char, CURL_ERROR_SIZE> error{};

    // curl calls this once per header line, line ending included. It must return the full length
    // even for lines it ignores, since any other count makes curl fail the transfer.
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const std::string_view line(data, size * count);
        auto& response = transfer.response;
        if (line.starts_with("HTTP/")) {
            // A new header block (after an interim 1xx answer) replaces the previous one.
            response.headers.clear();
            response.reason = ReasonOfStatusLine(line);
            return line.size();
        }
        if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
            // An obsolete folded line continues the previous value.
            if (!response.headers.empty()) {
                response.headers.back().second += ' ';
                response.headers.back().second += Trim(line);
            }
            return line.size();
        }
        const auto colon = line.find(':');
        // Also skips the blank line that closes the header block.
        if (colon == std::string_view::npos) return line.size();
        response.headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                                      std::string(Trim(line.substr(colon + 1))));
        return line.size();
    }

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const std::size_t length = size * count;
        const auto limit = transfer.request.maxResponseBytes;
        // With a limit of 100 and 90 bytes stored, a chunk of 20 is refused since 110 > 100, while
        // a chunk of 10 fits exactly.
        if (limit && transfer.response.body.size() + length > *limit) {
            // curl will only report a general write error, so this flag lets FailureMessage name
            // the real cause.
            transfer.tooLarge = true;
            return CURL_WRITEFUNC_ERROR;
        }
        transfer.response.body.append(data, length);
        return length;
    }

    std::string FailureMessage(CURLcode code) const {
        if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            return "response larger than " + std::to_string(request.maxResponseBytes.value_or(0)) + " bytes";
        }
        std::string message = curl_easy_strerror(code);
        const std::string_view detail(error.data());
        if (!detail.empty()) {
            message += ": ";
            message += Trim(detail);
        }
        return message;
    }

    // Builds what the awaiter gets and releases the handle; touches no client state.
    HttpResponse Finish(CURLcode code) {
        // Ends the token's hold on this transfer, so a later cancellation does not call Abort with
        // a handle that has been freed.
        registration.Dispose();
        if (code != CURLE_OK) {
            auto failure = HttpResponse::TransportFailure(FailureMessage(code));
            Log::Warning("HTTP {} failed: {}", logName, *failure.transportError);
            return failure;
        }
        long status = 0;
        // curl writes a long here, so the int field cannot be passed directly.
        curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        if (response.reason.empty()) response.reason = HttpResponse::StandardReasonPhrase(response.status);
        Log::Debug("HTTP {} -> {}", logName, response.status);
        // response is a member, so without the move the whole body would be copied.
        return std::move(response);
    }
};

void HttpClient::MultiDeleter::operator()(CURLM* multi) const {
    curl_multi_cleanup(multi);
}

HttpClient::HttpClient() {
    InitCurlOnce();
    _multi.reset(curl_multi_init());
    if (!_multi) Log::Error("HTTP: could not create the transfer handle; every request will fail");
}

HttpClient::~HttpClient() {
    Shutdown();
}

// Sources are set aside first and completed only after the map and the multi handle are gone. An
// awaiter that calls Send from its continuation then meets a client that is fully closed and gets
// a failure at once. A second call finds nothing left to do.
void HttpClient::Shutdown() {
    std::vector<CompletionSource<HttpResponse>> pending;
    for (auto& [easy, transfer] : _transfers) {
        curl_multi_remove_handle(_multi.get(), easy);
        transfer->registration.Dispose();
        pending.push_back(transfer->source);
    }
    _transfers.clear();
    _multi.reset(); // closes the kept connections
    for (auto& source : pending)
        source.TrySetResult(HttpResponse::TransportFailure("cancelled"));
}

Task<HttpResponse> HttpClient::Send(HttpRequest request, CancellationToken token) {
    CompletionSource<HttpResponse> source;
    if (token.IsCancellationRequested()) {
        source.TrySetCanceled();
        return source.GetTask();
    }

    auto transfer = std::make_unique<Transfer>();
    // Read from the request before the next line moves it away.
    transfer->logName = std::string(ToString(request.method)) + " " + std::string(Url::Path(request.url));
    transfer->request = std::move(request);
    transfer->source = source;
    transfer->easy.reset(curl_easy_init());
    // _multi is null after Shutdown, or when the constructor could not create it.
    if (!_multi || !transfer->easy) {
        source.TrySetResult(HttpResponse::TransportFailure("could not create a transfer"));
        return source.GetTask();
    }

    CURL* easy = transfer->easy.get();
    // Refers to the request inside the Transfer; the parameter has been moved from.
    const HttpRequest& r = transfer->request;
    curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to match the host name.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // curl takes 0 to mean no time limit, so zero and negative timeouts become 1 ms.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(std::max<std::int64_t>(1, r.timeout.count())));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error.data());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    if (r.maxResponseBytes) {
        // Refuses early when the length is announced; OnBody catches the rest.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(*r.maxResponseBytes));
    }

    const std::string method(ToString(r.method));
    // POST, PUT and PATCH count as sending a body even when it is empty, so they go out with a
    // length of 0.
    const bool sendsBody = !r.body.empty() || r.method == HttpMethod::Post || r.method == HttpMethod::Put ||
                           r.method == HttpMethod::Patch;
    // Tested first, so a HEAD request never sends a body, even if one was given.
    if (r.method == HttpMethod::Head) {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (sendsBody) {
        // The explicit size lets the body contain NUL bytes; otherwise curl would measure it with
        // strlen.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        // curl does not copy these bytes; they stay valid because the Transfer owns the request.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
        // Setting POSTFIELDS turns the request into a POST, so any other method has to be named
        // again.
        if (r.method != HttpMethod::Post) curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    } else if (r.method != HttpMethod::Get) {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }

    curl_slist* list = nullptr;
    const auto append = [&list](const std::string& line) {
        // On failure curl returns null and leaves the old list intact, so the old pointer is kept.
        if (curl_slist* grown = curl_slist_append(list, line.c_str())) list = grown;
    };
    for (const auto& [name, value] : r.headers) {
        // "Name;" is curl's way of sending a header whose value is empty.
        append(value.empty() ? name + ";" : name + ": " + value);
    }
    // Without these curl would add a form content type of its own and wait for "100 Continue".
    if (sendsBody && !FindHeader(r.headers, "Content-Type")) append("Content-Type:");
    // A name followed by a bare colon tells curl to leave that header out.
    if (!FindHeader(r.headers, "Expect")) append("Expect:");
    transfer->headerList.reset(list);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);

    if (token.CanBeCanceled()) {
        // Captures the handle as a key only; Abort looks it up and does nothing if it is not in
        // the map.
        transfer->registration = token.Register([this, easy] { Abort(easy); });
    }
    if (curl_multi_add_handle(_multi.get(), easy) != CURLM_OK) {
        source.TrySetResult(HttpResponse::TransportFailure("could not start the transfer"));
        return source.GetTask();
    }
    Log::Debug("HTTP {}", transfer->logName);
    _transfers.emplace(easy, std::move(transfer));
    return source.GetTask();
}

void HttpClient::Pump() {
    // The flag stops a nested call from entering curl while it is already at work.
    if (_pumping || _transfers.empty()) return;
    _pumping = true;
    int running = 0;
    curl_multi_perform(_multi.get(), &running);

    struct Done {
        std::unique_ptr<Transfer> transfer;
        CURLcode code;
    };
    // Finished transfers are gathered in a local list, so completing one cannot disturb the
    // reading of curl's message queue or the map.
    std::vector<Done> done;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(_multi.get(), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        const CURLcode code = message->data.result; // the message dies with the removal below
        auto node = _transfers.extract(easy);
        curl_multi_remove_handle(_multi.get(), easy);
        if (!node.empty()) done.push_back({std::move(node.mapped()), code});
    }
    _pumping = false;

    // Awaiters may send, cancel or even destroy this client, so nothing below touches it.
    for (auto& [transfer, code] : done) {
        auto source = transfer->source;
        auto response = transfer->Finish(code);
        // Frees the easy handle before the awaiter runs; the source and response were taken out
        // first.
        transfer.reset();
        source.TrySetResult(std::move(response));
    }
}

void HttpClient::WaitForActivity(std::chrono::milliseconds limit) {
    // curl_multi_poll would sit out the whole limit with nothing to wait for.
    if (_transfers.empty()) return;
    curl_multi_poll(_multi.get(), nullptr, 0, static_cast<int>(limit.count()), nullptr);
}

// Cancels one transfer. Taking it out of the map first means a finished or already aborted request
// is simply not found.
void HttpClient::Abort(CURL* easy) {
    auto node = _transfers.extract(easy);
    if (node.empty()) return;
    curl_multi_remove_handle(_multi.get(), easy);
    auto source = node.mapped()->source;
    Log::Debug("HTTP {} cancelled", node.mapped()->logName);
    // Frees the Transfer, so the source had to be copied out above.
    node = {};
    source.TrySetCanceled();
}

} // namespace Platform
