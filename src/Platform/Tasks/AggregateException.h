#pragma once
// One failure that carries several: what an operation raises when more than one of its parts failed.
#include <exception>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace Platform {

class AggregateException : public std::runtime_error {
public:
    explicit AggregateException(std::vector<std::exception_ptr> innerExceptions)
        : std::runtime_error("One or more errors occurred."), _inner(std::move(innerExceptions)) {}

    const std::vector<std::exception_ptr>& InnerExceptions() const { return _inner; }

    // The first failure it carries that is an E, looking into the failures of carried aggregates
    // too, in order; none when it carries no E. The failure lives as long as this aggregate.
    template <class E> const E* Find() const {
        for (const auto& inner : _inner) {
            if (!inner) continue;
            try {
                std::rethrow_exception(inner);
            } catch (const E& found) {
                return &found;
            } catch (...) {
            }
            if constexpr (!std::is_base_of_v<E, AggregateException>) {
                try {
                    std::rethrow_exception(inner);
                } catch (const AggregateException& nested) {
                    if (const E* found = nested.Find<E>()) return found;
                } catch (...) {
                }
            }
        }
        return nullptr;
    }
    template <class E> bool Contains() const { return Find<E>() != nullptr; }

private:
    std::vector<std::exception_ptr> _inner;
};

} // namespace Platform
