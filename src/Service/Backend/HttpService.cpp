/*
 * Sends backend requests with the common headers, repeats failed attempts and turns error answers
 * into exceptions. The typed send in the header runs through SendChecked, which makes the
 * attempts, calls HandleException and returns the body for reading as JSON. The untyped send has
 * its own loop and returns the last response it received without judging it. Both go through
 * SendInternal for each attempt, which takes the credential and user id from the shared context,
 * so Init has to load that context first.
 */
#include "Service/Backend/HttpService.h"

#include <array>
#include <utility>

#include "Platform/Scene/ApplicationInfo.h"
#include "Service/Backend/Dto/ErrorDto.h"
#include "Service/Backend/Exceptions/BlueprintNotNeededException.h"
#include "Service/Backend/Exceptions/ElementNotFoundException.h"
#include "Service/Backend/Exceptions/NoHintForElementException.h"
#include "Service/Backend/Exceptions/NotEnoughEnergyException.h"
#include "Service/Backend/Exceptions/NotEnoughGoldException.h"
#include "Service/Backend/HttpStatusName.h"

using namespace Platform;

namespace {

// Throws the backend error named by an error answer's detail status; the comparison is exact.
void ThrowBackendError(std::string_view status) {
    // A status not listed here simply returns, and HandleException goes on to throw the general
    // HttpError.
    if (status == "lack_of_energy") throw NotEnoughEnergyException();
    if (status == "not_enough_gold") throw NotEnoughGoldException();
    if (status == "no_hint_for_element") throw NoHintForElementException();
    if (status == "element_not_found") throw ElementNotFoundException();
    if (status == "blueprint_not_needed_for_element") throw BlueprintNotNeededException();
}

std::string StatusMessage(const HttpRequest& request, const HttpResponse& response) {
    return "Status code: " + HttpStatusName(response.status) + " " + "\n " + response.body + " \n " +
           std::string(Url::Path(request.url)) + " \n " + response.reason;
}

} // namespace

HttpService::HttpService(std::shared_ptr<HttpServiceContext> context) : _context(std::move(context)) {}

Task<> HttpService::Init() {
    _context->Init();
    co_return;
}

std::string HttpService::GetUrl(std::string_view path) const {
    return _context->BaseUrl() + std::string(path);
}

HttpRequest HttpService::Get(std::string url) {
    HttpRequest request;
    request.method = HttpMethod::Get;
    request.url = std::move(url);
    return request;
}

HttpRequest HttpService::Post(std::string url) {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = std::move(url);
    return request;
}

Task<HttpResponse> HttpService::SendInternal(HttpRequest request, CancellationToken token) {
    // The common headers go first and the request's own, such as Content-Type, follow. They are
    // collected anew for each attempt, so a retry uses what the context holds at that moment.
    HttpHeaders headers;
    headers.emplace_back("Authorization", "Basic " + _context->Token());
    if (const auto& appCheck = _context->AppCheckToken(); !appCheck.empty())
        headers.emplace_back("X-Firebase-AppCheck", appCheck);
    if (auto userId = _context->SignedInUserId()) headers.emplace_back("User-Id", std::move(*userId));
    headers.emplace_back("App-Version", ApplicationInfo::Version());
    headers.emplace_back("Platform", ApplicationInfo::PlatformName());
    for (auto& header : request.headers)
        headers.push_back(std::move(header));
    request.headers = std::move(headers);
    return _context->HttpClient().Send(std::move(request), std::move(token));
}

Task<std::string> HttpService::SendChecked(HttpRequest request, CancellationToken token) {
    // A transport failure keeps the response of an earlier attempt, if any.
    std::optional<HttpResponse> kept;
    // Only a transport failure or status 500 is repeated; any other answer, a 404 included, ends
    // the loop at once. If a 500 is followed by two transport failures, kept still holds the 500,
    // and the error reports that status instead of "Response is null".
    for (int attempt = 0; attempt < RetryCount; ++attempt) {
        // The request is copied, not moved: later attempts and the error message need it, and
        // SendInternal adds headers to its own copy, so they do not pile up.
        HttpResponse response = co_await SendInternal(request, token);
        const bool transportFailure = response.IsTransportFailure();
        const bool serverError = !transportFailure && response.status == 500;
        if (!transportFailure) kept = std::move(response);
        if (!transportFailure && !serverError) break;
        auto wait = Delay(RetryDelaySeconds, token);
        co_await wait;
    }
    // Returns only when kept holds a successful response, which is what permits the dereference on
    // the next line.
    HandleException(request, kept);
    co_return std::move(kept->body);
}

Task<std::optional<HttpResponse>> HttpService::Send(HttpRequest request, CancellationToken token) {
    std::optional<HttpResponse> kept;
    // Unlike the typed send, this repeats after every unsuccessful status, 404 as well as 500, and
    // does not wait between attempts. A transport failure leaves the previously kept response in
    // place.
    for (int attempt = 0; attempt < RetryCount; ++attempt) {
        HttpResponse response = co_await SendInternal(request, token);
        if (response.IsTransportFailure()) continue;
        const bool success = response.IsSuccessStatus();
        kept = std::move(response);
        if (success) break;
    }
    co_return kept;
}

void HttpService::HandleException(const HttpRequest& request, const std::optional<HttpResponse>& response) {
    if (!response) throw HttpError("Response is null");
    if (response->IsSuccessStatus()) return;
    if ((response->status == 400 || response->status == 404) && !response->body.empty()) {
        // A body that is not an error record falls through to the general error below.
        const auto error = Json::Read<ErrorDto>(response->body);
        // Each level is optional and is checked before use. ThrowBackendError may return, in which
        // case the general error below is thrown.
        if (error && error->detail && error->detail->status) ThrowBackendError(*error->detail->status);
    }
    throw HttpError(StatusMessage(request, *response));
}

// Blank text and a bare null both count as no record. For "  null\n" first is 2 and last is 5, so
// the four characters between them are compared and match.
bool HttpService::IsNoRecord(std::string_view body) {
    const auto first = body.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return true;
    const auto last = body.find_last_not_of(" \t\r\n");
    return body.substr(first, last - first + 1) == "null";
}
