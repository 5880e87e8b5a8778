#pragma once
// A scripted backend transport: records every request and answers at once from a queue of responses,
// then with the fallback. Keeps tests of the backend client on the manual clock.
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Http/HttpResponse.h"
#include "Platform/Tasks/Task.h"
#include "Service/Backend/IHttpTransport.h"

namespace TestSupport {

inline Platform::HttpResponse Answer(int status, std::string body = {}) {
    Platform::HttpResponse response;
    response.status = status;
    response.reason = std::string(Platform::HttpResponse::StandardReasonPhrase(status));
    response.body = std::move(body);
    return response;
}

inline Platform::HttpResponse TransportFailure() {
    return Platform::HttpResponse::TransportFailure("Couldn't connect to server");
}

class FakeHttpTransport final : public IHttpTransport {
public:
    Platform::Task<Platform::HttpResponse> Send(Platform::HttpRequest request,
                                                Platform::CancellationToken) override {
        requests.push_back(std::move(request));
        if (responses.empty()) return Platform::FromResult(fallback);
        Platform::HttpResponse next = std::move(responses.front());
        responses.pop_front();
        return Platform::FromResult(std::move(next));
    }

    void Queue(std::vector<Platform::HttpResponse> answers) {
        for (auto& answer : answers)
            responses.push_back(std::move(answer));
    }

    std::vector<Platform::HttpRequest> requests;
    std::deque<Platform::HttpResponse> responses;
    Platform::HttpResponse fallback = Answer(200, "{}");
};

} // namespace TestSupport
