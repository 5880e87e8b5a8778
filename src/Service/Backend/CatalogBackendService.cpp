/*
 * Sends the shop's two POST requests through the authorised client. Both methods build the
 * address, send, and pass the result through RequireAnswer together with that address.
 */
#include "Service/Backend/CatalogBackendService.h"

using namespace Platform;

CatalogBackendService::CatalogBackendService(std::shared_ptr<AuthorizeHttpService> httpService,
                                             std::shared_ptr<IUserService> userService)
    : _httpService(std::move(httpService)), _userService(std::move(userService)) {}

// The player id is part of the path and the POST has no body: for id "42" the path is
// "user/42/catalog".
Task<CatalogResponseDto> CatalogBackendService::GetCatalog() {
    const std::string url = _httpService->GetUrl("user/" + _userService->GetUserId() + "/catalog");
    HttpRequest request = HttpService::Post(url);
    auto answer = co_await _httpService->Send<CatalogResponseDto>(std::move(request));
    co_return HttpService::RequireAnswer(std::move(answer), url);
}

// The body is taken by value so that the coroutine owns it, whatever the caller does with its own
// copy.
Task<PurchaseResponseDto> CatalogBackendService::Purchase(PurchaseRequestDto body) {
    const std::string url = _httpService->GetUrl("purchase");
    HttpRequest request = HttpService::Post(url, body);
    auto answer = co_await _httpService->Send<PurchaseResponseDto>(std::move(request));
    co_return HttpService::RequireAnswer(std::move(answer), url);
}
