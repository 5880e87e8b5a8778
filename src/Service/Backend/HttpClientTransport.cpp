/*
 * Hands each backend request and its cancellation token to the shared HTTP client and returns that
 * client's task directly.
 */
#include "Service/Backend/HttpClientTransport.h"

HttpClientTransport::HttpClientTransport(std::shared_ptr<Platform::HttpClient> httpClient)
    : _httpClient(std::move(httpClient)) {}

Platform::Task<Platform::HttpResponse> HttpClientTransport::Send(Platform::HttpRequest request,
                                                                 Platform::CancellationToken token) {
    return _httpClient->Send(std::move(request), std::move(token));
}
