/*
 * Reads the shared configuration with a GET and unlocks an element's hint with a POST, both over
 * the authorised client. Each keeps the address in a local, since the request is moved away before
 * RequireAnswer uses it.
 */
#include "Service/Backend/CommonBackendService.h"

using namespace Platform;

CommonBackendService::CommonBackendService(std::shared_ptr<AuthorizeHttpService> httpService)
    : _httpService(std::move(httpService)) {}

Task<CommonConfigDto> CommonBackendService::GetCommonConfig() {
    const std::string url = _httpService->GetUrl("common_config");
    HttpRequest request = HttpService::Get(url);
    auto answer = co_await _httpService->Send<CommonConfigDto>(std::move(request));
    co_return HttpService::RequireAnswer(std::move(answer), url);
}

Task<UnlockHintResponseDto> CommonBackendService::UnlockTip(std::string elementName) {
    UnlockHintRequestDto body;
    // The id comes from the HTTP service, so the caller names only the element and cannot pass a
    // different player.
    body.user_id = _httpService->GetUserId();
    body.elem_name = std::move(elementName);
    const std::string url = _httpService->GetUrl("unlock_hint");
    HttpRequest request = HttpService::Post(url, body);
    auto answer = co_await _httpService->Send<UnlockHintResponseDto>(std::move(request));
    co_return HttpService::RequireAnswer(std::move(answer), url);
}
