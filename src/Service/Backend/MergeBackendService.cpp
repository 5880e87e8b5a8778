/*
 * Packs element names and an optional hint into one "merge" request, and leaves the sending and
 * the raising of errors to the HTTP service.
 */
#include "Service/Backend/MergeBackendService.h"

using namespace Platform;

MergeBackendService::MergeBackendService(std::shared_ptr<AuthorizeHttpService> httpService)
    : _httpService(std::move(httpService)) {}

Task<MergeResponseDto> MergeBackendService::Merge(std::vector<std::string> elements,
                                                  std::optional<std::string> exceptedElement) {
    MergeRequestDto body;
    body.user_id = _httpService->GetUserId();
    body.elements = std::move(elements);
    // Only absence skips the hint: an empty string that is present still sends an expected
    // element.
    if (exceptedElement) {
        ExpectedElementDto expected;
        expected.elem_name = std::move(*exceptedElement);
        body.expected_element_from_hints = std::move(expected);
    }
    // Kept in a variable because RequireAnswer needs the same address after the request has been
    // moved away.
    const std::string url = _httpService->GetUrl("merge");
    HttpRequest request = HttpService::Post(url, body);
    auto answer = co_await _httpService->Send<MergeResponseDto>(std::move(request));
    co_return HttpService::RequireAnswer(std::move(answer), url);
}
