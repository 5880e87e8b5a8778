/*
 * Builds an id by drawing each character independently from 62 letters and digits.
 */
#include "Platform/Firebase/RandomId.h"

#include <random>

namespace Platform::Firebase {

std::string RandomId(std::size_t length) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static thread_local std::mt19937_64 engine{std::random_device{}()};
    // Both bounds are inclusive and sizeof counts the closing NUL: 63 - 2 = 61, the index of '9'.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof(alphabet) - 2);
    std::string id(length, ' ');
    for (auto& c : id)
        c = alphabet[pick(engine)];
    return id;
}

} // namespace Platform::Firebase
