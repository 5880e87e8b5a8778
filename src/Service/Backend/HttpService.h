#pragma once
// The client of the game backend: builds addresses from relative paths, puts the common headers on
// every attempt, writes bodies and reads answers as JSON, repeats a request that failed in transport or
// with status 500, and turns error answers into the backend errors. Every consumer owns its instance;
// all instances share one HttpServiceContext.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Platform/Http/HttpRequest.h"
#include "Platform/Http/HttpResponse.h"
#include "Platform/Http/Url.h"
#include "Platform/Json/Json.h"
#include "Platform/Tasks/Tasks.h"
#include "Service/Backend/Exceptions/HttpError.h"
#include "Service/Backend/HttpServiceContext.h"

class HttpService {
public:
    static constexpr int RetryCount = 3;
    static constexpr double RetryDelaySeconds = 1.0;
    static constexpr const char* JsonContentType = "application/json; charset=utf-8";

    explicit HttpService(std::shared_ptr<HttpServiceContext> context);

    // Loads the shared base address and credential once per run (the "Internet" loading step).
    Platform::Task<> Init();

    // The base address followed directly by the relative path ("merge", "user/<id>/catalog").
    std::string GetUrl(std::string_view path) const;

    // Requests for the sends; the sends add the headers themselves.
    static Platform::HttpRequest Get(std::string url);
    static Platform::HttpRequest Post(std::string url);
    template <class Body> static Platform::HttpRequest Post(std::string url, const Body& body) {
        Platform::HttpRequest request = Post(std::move(url));
        request.headers.emplace_back("Content-Type", JsonContentType);
        request.body = Platform::Json::Write(body);
        return request;
    }

    // Up to three attempts, one second of frame time after each transport failure or status 500, then
    // the error mapping: HttpError or one of the five backend errors. A success is read as a T; an empty
    // answer gives none, one that is not a T throws std::runtime_error.
    template <class T>
    Platform::Task<std::optional<T>> Send(Platform::HttpRequest request,
                                          Platform::CancellationToken token = {}) {
        const std::string path(Platform::Url::Path(request.url));
        const std::string body = co_await SendChecked(std::move(request), std::move(token));
        co_return ReadAnswer<T>(body, path);
    }

    // Up to three attempts at once, until one succeeds; no mapping. The last response, or none when every
    // attempt failed in transport.
    Platform::Task<std::optional<Platform::HttpResponse>> Send(Platform::HttpRequest request,
                                                               Platform::CancellationToken token = {});

    // An answer the operation cannot do without: an empty one throws HttpError.
    template <class T> static T RequireAnswer(std::optional<T> answer, std::string_view url) {
        if (!answer) throw HttpError("Response is empty \n " + std::string(Platform::Url::Path(url)));
        return std::move(*answer);
    }

private:
    Platform::Task<Platform::HttpResponse> SendInternal(Platform::HttpRequest request,
                                                        Platform::CancellationToken token);
    // The attempts of the typed send and the error mapping; the body of the successful answer.
    Platform::Task<std::string> SendChecked(Platform::HttpRequest request, Platform::CancellationToken token);
    static void HandleException(const Platform::HttpRequest& request,
                                const std::optional<Platform::HttpResponse>& response);
    static bool IsNoRecord(std::string_view body);

    template <class T> static std::optional<T> ReadAnswer(const std::string& body, const std::string& path) {
        if (IsNoRecord(body)) return std::nullopt;
        auto read = Platform::Json::Read<T>(body);
        if (!read) throw std::runtime_error("The answer of " + path + " cannot be read: " + read.Error());
        return std::move(read).Get();
    }

    std::shared_ptr<HttpServiceContext> _context;
};
