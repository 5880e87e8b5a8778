#pragma once
// One-time values for sign-in requests: a random nonce from the system's secure generator and the
// SHA-256 of a text, both as lower-case hex.
#include <cstddef>
#include <string>
#include <string_view>

namespace Platform::Crypto {

// `bytes` random bytes as 2 × bytes hex digits. Throws std::runtime_error when no randomness is available.
std::string RandomNonce(std::size_t bytes = 32);
std::string Sha256Hex(std::string_view text);

} // namespace Platform::Crypto
