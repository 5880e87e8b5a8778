#pragma once
// A transport whose answers the test gives: queued answers and then a route may answer a request at
// once, else the request waits until the test answers it, so tests see how many are in flight.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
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
        if (!queued.empty()) {
            auto next = std::move(queued.front());
            queued.pop_front();
            return Platform::FromResult(std::move(next));
        }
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

    // Answers the request held `index`-th (counting every request held so far); it stays listed.
    void Answer(std::size_t index, Platform::HttpResponse response) {
        held.at(index)->answer.TrySetResult(std::move(response));
    }
    void Queue(Platform::HttpResponse response) { queued.push_back(std::move(response)); }
    // The requests sent to an address ending in `pathEnd`.
    int CountTo(const std::string& pathEnd) const {
        int count = 0;
        for (const auto& request : sent)
            if (request.url.ends_with(pathEnd)) ++count;
        return count;
    }

    std::deque<Platform::HttpResponse> queued;
    Route route;
    std::vector<Platform::HttpRequest> sent;
    std::vector<std::unique_ptr<Held>> held;
};

} // namespace TestSupport
