/*
 * Turns a status code into text by scanning a fixed table from its first row and copying out the
 * name it finds. It keeps no state between calls, and a code without a row still gives readable
 * text instead of a failure.
 */
#include "Service/Backend/HttpStatusName.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// The name views a string literal, which lives as long as the program, so a row owns nothing and
// the table can be constexpr.
struct StatusName {
    int status;
    std::string_view name;
};

// Ascending order is only for reading, since the search compares every row until one matches. If a
// code were listed twice, the first row would win.
constexpr StatusName Names[] = {
    {100, "Continue"},
    {101, "SwitchingProtocols"},
    {102, "Processing"},
    {103, "EarlyHints"},
    {200, "OK"},
    {201, "Created"},
    {202, "Accepted"},
    {203, "NonAuthoritativeInformation"},
    {204, "NoContent"},
    {205, "ResetContent"},
    {206, "PartialContent"},
    {207, "MultiStatus"},
    {208, "AlreadyReported"},
    {226, "IMUsed"},
    {300, "MultipleChoices"},
    {301, "MovedPermanently"},
    {302, "Found"},
    {303, "SeeOther"},
    {304, "NotModified"},
    {305, "UseProxy"},
    {306, "Unused"},
    {307, "TemporaryRedirect"},
    {308, "PermanentRedirect"},
    {400, "BadRequest"},
    {401, "Unauthorized"},
    {402, "PaymentRequired"},
    {403, "Forbidden"},
    {404, "NotFound"},
    {405, "MethodNotAllowed"},
    {406, "NotAcceptable"},
    {407, "ProxyAuthenticationRequired"},
    {408, "RequestTimeout"},
    {409, "Conflict"},
    {410, "Gone"},
    {411, "LengthRequired"},
    {412, "PreconditionFailed"},
    {413, "RequestEntityTooLarge"},
    {414, "RequestUriTooLong"},
    {415, "UnsupportedMediaType"},
    {416, "RequestedRangeNotSatisfiable"},
    {417, "ExpectationFailed"},
    {421, "MisdirectedRequest"},
    {422, "UnprocessableEntity"},
    {423, "Locked"},
    {424, "FailedDependency"},
    {425, "TooEarly"},
    {426, "UpgradeRequired"},
    {428, "PreconditionRequired"},
    {429, "TooManyRequests"},
    {431, "RequestHeaderFieldsTooLarge"},
    {451, "UnavailableForLegalReasons"},
    {500, "InternalServerError"},
    {501, "NotImplemented"},
    {502, "BadGateway"},
    {503, "ServiceUnavailable"},
    {504, "GatewayTimeout"},
    {505, "HttpVersionNotSupported"},
    {506, "VariantAlsoNegotiates"},
    {507, "InsufficientStorage"},
    {508, "LoopDetected"},
    {510, "NotExtended"},
    {511, "NetworkAuthenticationRequired"},
};

} // namespace

std::string HttpStatusName(int status) {
    const auto found = std::find_if(std::begin(Names), std::end(Names),
                                    [status](const StatusName& n) { return n.status == status; });
    // This test must come before the dereference below, because end points past the last row. For
    // example, 418 has no row and gives "418", and 0 or a negative value is likewise written as
    // its digits.
    if (found == std::end(Names)) return std::to_string(status);
    return std::string(found->name);
}
