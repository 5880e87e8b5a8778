#pragma once
// A transport whose answers the test gives: a route may answer a request at once, else the request
// waits until the test answers it, so tests see how many are in flight.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/Http/HttpResponse.h"
#include "Platform/Tasks/CompletionSource.h"
#include "Service/Backend/IHttpTransport.h"

namespace TestSupport {

class HeldHttpTransport final : public IHttpTransport {
public:
    struct Held {
        Platform::HttpRequest request;
        Platform::CompletionSource<Platform::HttpResponse> answer;
    };
    using Route = std::function<std::optional<Platform::HttpResponse>(const Platform::HttpRequest&)>;

    Platform::Task<Platform::HttpResponse> Send(Platform::HttpRequest request,
                                                Platform::CancellationToken) override {
        sent.push_back(request);
        if (route)
            if (auto now = route(request)) return Platform::FromResult(std::move(*now));
        held.push_back(std::make_unique<Held>(Held{std::move(request), {}}));
        return held.back()->answer.GetTask();
    }
    // Answers the oldest request still waiting.
    void AnswerOldest(Platform::HttpResponse response) {
        auto first = std::move(held.front());
        held.erase(held.begin());
        first->answer.TrySetResult(std::move(response));
    }

    Route route;
    std::vector<Platform::HttpRequest> sent;
    std::vector<std::unique_ptr<Held>> held;
};

} // namespace TestSupport
