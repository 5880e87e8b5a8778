#pragma once
// The general failure of a backend request. Its message never holds the credential or a header value.
#include <stdexcept>
#include <string>

class HttpError : public std::runtime_error {
public:
    explicit HttpError(const std::string& message) : std::runtime_error(message) {}
};
