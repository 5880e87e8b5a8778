#pragma once
// Where backend requests go out: the platform's HTTP client in the game, a scripted fake in tests.
// A failed exchange is a response with its transport error set, never an exception; cancellation ends
// the task with OperationCanceledException.
#include "Platform/Http/HttpRequest.h"
#include "Platform/Http/HttpResponse.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Task.h"

class IHttpTransport {
public:
    virtual ~IHttpTransport() = default;
    virtual Platform::Task<Platform::HttpResponse> Send(Platform::HttpRequest request,
                                                        Platform::CancellationToken token) = 0;
};
