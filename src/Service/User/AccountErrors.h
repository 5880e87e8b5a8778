#pragma once
// Failures of the account's operations go to the crash reporter without the player's e-mail addresses
// or sign-in tokens that outside services put into their messages.
#include <exception>
#include <string>
#include <string_view>

namespace Platform::Firebase {
class Crashlytics;
}

namespace AccountErrors {

// The text with e-mail addresses replaced by "<email>" and token-like runs (24 or more letters, digits
// and token punctuation) by "<token>".
std::string Redact(std::string_view text);
// Records the error as a non-fatal exception with its text redacted.
void Record(Platform::Firebase::Crashlytics& crashlytics, std::exception_ptr error);

} // namespace AccountErrors
