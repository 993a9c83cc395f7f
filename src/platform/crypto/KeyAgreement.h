#pragma once
// X25519 key agreement (RFC 7748) and a secure random source. Keys are 32-byte little-endian encodings.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vantrel::Crypto {

inline constexpr std::size_t KeyBytes = 32;

/// Bytes from the operating system's cryptographically secure source.
std::vector<uint8_t> RandomBytes(std::size_t count);
/// 32 random bytes, clamped as a scalar: byte 0 AND 248, byte 31 AND 63 OR 64.
std::vector<uint8_t> CreateRandomPrivateKey();
/// X25519 with the base point 9. Throws std::invalid_argument unless the key has 32 bytes.
std::vector<uint8_t> PublicKey(std::span<const uint8_t> privateKey);
/// X25519 of the own private key and the peer's public key, raw: no hashing and no refusal of the
/// all-zero result, which the protocol carries as it is. Throws std::invalid_argument unless both have 32
/// bytes.
std::vector<uint8_t> SharedKey(std::span<const uint8_t> privateKey, std::span<const uint8_t> peerPublicKey);

}  // namespace vantrel::Crypto
