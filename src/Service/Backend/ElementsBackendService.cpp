/*
 * Turns each element read into a GET below the signed-in player's path and the rating into a POST.
 * The reads share one course: build the address, await the typed send, then let RequireAnswer
 * throw HttpError if the answer was empty. The address stays in a local because the request is
 * moved into the send, while RequireAnswer still needs the path for its message. The HTTP service
 * is the only state, and the user id is asked from it for each address.
 */
#include "Service/Backend/ElementsBackendService.h"

#include "Platform/Http/Url.h"

using namespace Platform;

ElementsBackendService::ElementsBackendService(std::shared_ptr<AuthorizeHttpService> httpService)
    : _httpService(std::move(httpService)) {}

// The rest is appended directly after the id, so it must bring its own slash: id "u1" and
// "/elements?limit=20" give "user/u1/elements?limit=20" behind the base address.
std::string ElementsBackendService::UserPath(const std::string& rest) const {
    // Our own Firebase id goes in as it is; names from server data are encoded by the callers here.
    return _httpService->GetUrl("user/" + _httpService->GetUserId() + rest);
}

// With limit 20 and last element "Fire" the result is "last_elem_name=Fire&limit=20"; without a
// last element it is just "limit=20". The limit comes last, so the optional part can carry its own
// "&".
std::string ElementsBackendService::PageQuery(int limit, const std::optional<std::string>& lastElement) {
    std::string query;
    if (lastElement) query += "last_elem_name=" + Url::EncodeComponent(*lastElement) + "&";
    query += "limit=" + std::to_string(limit);
    return query;
}

Task<std::vector<ElementDto>>
ElementsBackendService::GetUserElements(int limit, std::optional<std::string> lastElement) {
    const std::string url = UserPath("/elements?" + PageQuery(limit, lastElement));
    HttpRequest request = HttpService::Get(url);
    auto answer = co_await _httpService->Send<UserElementsDto>(std::move(request));
    // An empty answer throws, but an answer that merely lacks the list gives an empty vector.
    co_return HttpService::RequireAnswer(std::move(answer), url).elements.value_or(std::vector<ElementDto>{});
}

Task<UserElementsNameDto>
ElementsBackendService::GetUserElementsName(int limit, std::optional<std::string> lastElement) {
    const std::string url = UserPath("/elements/names?" + PageQuery(limit, lastElement));
    HttpRequest request = HttpService::Get(url);
    auto answer = co_await _httpService->Send<UserElementsNameDto>(std::move(request));
    co_return HttpService::RequireAnswer(std::move(answer), url);
}

Task<std::vector<ElementDto>> ElementsBackendService::GetElements(std::vector<std::string> elementName) {
    std::string ids;
    // Each name is encoded before the join, so the commas added here are not encoded along with
    // the names. An empty list still sends the request, with nothing after "elem_ids=".
    for (std::size_t i = 0; i < elementName.size(); ++i) {
        if (i > 0) ids += ",";
        ids += Url::EncodeComponent(elementName[i]);
    }
    const std::string url = UserPath("/elementsByIds?elem_ids=" + ids);
    HttpRequest request = HttpService::Get(url);
    auto answer = co_await _httpService->Send<ElementsByIdsResponseDto>(std::move(request));
    co_return HttpService::RequireAnswer(std::move(answer), url).elements.value_or(std::vector<ElementDto>{});
}

Task<std::optional<ElementExtendDto>> ElementsBackendService::GetElementExtend(std::string elementName) {
    const std::string url = UserPath("/elementsByIds?elem_ids=" + Url::EncodeComponent(elementName));
    HttpRequest request = HttpService::Get(url);
    auto answer = co_await _httpService->Send<ExtendedElementsByIdsResponseDto>(std::move(request));
    const auto elements = HttpService::RequireAnswer(std::move(answer), url).elements;
    // A missing list and an empty one both mean that the element is not listed. A wholly empty
    // answer has already thrown in RequireAnswer.
    if (!elements || elements->empty()) co_return std::nullopt;
    co_return elements->front();
}

Task<DetailedElementResponseDto> ElementsBackendService::GetDetailedElement(std::string elementName) {
    // Here the name is a path segment and not a query value, hence EncodeSegment where the other
    // reads use EncodeComponent.
    const std::string url = UserPath("/detailed_element/" + Url::EncodeSegment(elementName));
    HttpRequest request = HttpService::Get(url);
    auto answer = co_await _httpService->Send<DetailedElementResponseDto>(std::move(request));
    co_return HttpService::RequireAnswer(std::move(answer), url);
}

Task<ElementDifferenceResponseDto>
ElementsBackendService::GetElementDifference(ElementDifferenceRequestDto query) {
    // The time goes out as written, without any time-zone conversion.
    const std::string since = query.new_or_changed_elements_since.value_or(DateTime::MinValue())
                                  .Format("yyyy-MM-dd HH:mm:ss.ffffff");
    // The formatted time contains a space and colons, so it is encoded before it joins the query.
    const std::string url = UserPath("/elements_diff?limit=" + Url::EncodeForm(std::to_string(query.limit)) +
                                     "&new_or_changed_elements_since=" + Url::EncodeForm(since));
    HttpRequest request = HttpService::Get(url);
    auto answer = co_await _httpService->Send<ElementDifferenceResponseDto>(std::move(request));
    co_return HttpService::RequireAnswer(std::move(answer), url);
}

Task<> ElementsBackendService::RateElement(RateElementDto rateElementDto) {
    HttpRequest request = HttpService::Post(_httpService->GetUrl("rate_element"), rateElementDto);
    // Without a type argument this picks the send that maps no errors, so even a refusal with
    // status 400 lets the task finish normally.
    co_await _httpService->Send(std::move(request));
}
