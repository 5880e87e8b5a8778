/*
 * Turns a caught error into a crash report whose text has passed through Redact.
 */
#include "Service/User/AccountErrors.h"

#include <regex>
#include <stdexcept>

#include "Platform/Firebase/Crashlytics.h"

namespace AccountErrors {

std::string Redact(std::string_view text) {
    static const std::regex email(R"([A-Za-z0-9._%+\-]+@[A-Za-z0-9.\-]+\.[A-Za-z]{2,})");
    static const std::regex token(R"([A-Za-z0-9_\-+/=.]{24,})");
    // Addresses go first: the token pass would turn a 24-character name before the @ into
    // "<token>" and leave the domain readable.
    std::string redacted = std::regex_replace(std::string(text), email, "<email>");
    return std::regex_replace(redacted, token, "<token>");
}

void Record(Platform::Firebase::Crashlytics& crashlytics, std::exception_ptr error) {
    std::string text = "an unknown error";
    try {
        // Rethrowing gives access to the message; types outside std::exception keep the default
        // text.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
    }
    crashlytics.RecordException(std::runtime_error(Redact(text)));
}

} // namespace AccountErrors
