#pragma once
// One failure that carries several: what an operation raises when more than one of its parts failed.
#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Platform {

class AggregateException : public std::runtime_error {
public:
    explicit AggregateException(std::vector<std::exception_ptr> innerExceptions)
        : std::runtime_error("One or more errors occurred."), _inner(std::move(innerExceptions)) {}

    const std::vector<std::exception_ptr>& InnerExceptions() const { return _inner; }

private:
    std::vector<std::exception_ptr> _inner;
};

} // namespace Platform
