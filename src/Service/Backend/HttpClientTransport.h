#pragma once
// Sends backend requests through the runtime's one HTTP client, which the frame loop pumps.
#include <memory>

#include "Platform/Http/HttpClient.h"
#include "Service/Backend/IHttpTransport.h"

class HttpClientTransport final : public IHttpTransport {
public:
    explicit HttpClientTransport(std::shared_ptr<Platform::HttpClient> httpClient);

    Platform::Task<Platform::HttpResponse> Send(Platform::HttpRequest request,
                                                Platform::CancellationToken token) override;

private:
    std::shared_ptr<Platform::HttpClient> _httpClient;
};
