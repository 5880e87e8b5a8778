/*
 * Turns bytes, freshly drawn or hashed by OpenSSL, into lower-case hex text, and throws
 * std::runtime_error when the OpenSSL call fails.
 */
#include "Platform/Crypto/Nonce.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>
#include <vector>

namespace Platform::Crypto {

namespace {

std::string Hex(const unsigned char* data, std::size_t size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        // High half first: the byte 0x3A gives '3' (0x3A >> 4 = 3), then 'a' (0x3A & 0xF = 10).
        text.push_back(digits[data[i] >> 4]);
        text.push_back(digits[data[i] & 0xF]);
    }
    return text;
}

} // namespace

std::string RandomNonce(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1)
        throw std::runtime_error("No secure random bytes are available for a nonce");
    return Hex(buffer.data(), buffer.size());
}

std::string Sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    // Only the length that EVP_Digest reported is converted: 32 bytes, so 64 digits.
    return Hex(digest, length);
}

} // namespace Platform::Crypto
