#include "platform/crypto/KeyAgreement.h"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vantrel::Crypto {
namespace {
void Ready() {
    static const bool ok = sodium_init() >= 0;
    if (!ok) throw std::runtime_error("the cryptography library did not start");
}
void CheckLength(std::span<const uint8_t> key, const char* what) {
    if (key.size() != KeyBytes)
        throw std::invalid_argument(std::string(what) + " must have 32 bytes, not " +
                                    std::to_string(key.size()));
}
}  // namespace

std::vector<uint8_t> RandomBytes(std::size_t count) {
    Ready();
    std::vector<uint8_t> bytes(count);
    if (count) randombytes_buf(bytes.data(), count);
    return bytes;
}

std::vector<uint8_t> CreateRandomPrivateKey() {
    std::vector<uint8_t> key = RandomBytes(KeyBytes);
    key[0] &= 248;
    key[31] = static_cast<uint8_t>((key[31] & 63) | 64);
    return key;
}

std::vector<uint8_t> PublicKey(std::span<const uint8_t> privateKey) {
    CheckLength(privateKey, "a private key");
    Ready();
    std::vector<uint8_t> result(KeyBytes, 0);
    crypto_scalarmult_base(result.data(), privateKey.data());
    return result;
}

std::vector<uint8_t> SharedKey(std::span<const uint8_t> privateKey, std::span<const uint8_t> peerPublicKey) {
    CheckLength(privateKey, "a private key");
    CheckLength(peerPublicKey, "a public key");
    Ready();
    // The library refuses points of small order and an all-zero product; both mean the product is the
    // point at infinity, whose encoding is all zeros, which is what stays in the buffer.
    std::vector<uint8_t> result(KeyBytes, 0);
    if (crypto_scalarmult(result.data(), privateKey.data(), peerPublicKey.data()) != 0)
        std::fill(result.begin(), result.end(), 0);
    return result;
}

}  // namespace vantrel::Crypto
