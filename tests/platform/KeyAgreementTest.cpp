/*
 * Tests X25519 key agreement: published vectors first, then the form of random private keys, then
 * refused lengths. Both sides derive one shared key from their own private key and the other's
 * public key, so the first test computes it in both directions.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/crypto/KeyAgreement.h"

namespace vantrel {
namespace {

std::vector<uint8_t> Hex(const std::string& text) {
    std::vector<uint8_t> bytes;
    // Two digits make one byte, and an odd last digit is dropped: "0a1" gives just 0x0a.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        bytes.push_back(std::stoi(text.substr(i, 2), nullptr, 16));
    return bytes;
}

TEST(KeyAgreement, GivesTheVectorsOfTheStandard) {
    const auto alice = Hex("77076d0a7318a57d3c16c17251b26645df4c2f87ebc0992ab177fba51db92c2a");
    const auto bob = Hex("5dab087e624a8a4b79e17f8b83800ee66f3bb1292618b6fd1c2f8b27ff88e0eb");
    const auto alicePublic = Crypto::PublicKey(alice);
    const auto bobPublic = Crypto::PublicKey(bob);
    EXPECT_EQ(alicePublic, Hex("8520f0098930a754748b7ddcb43ef75a0dbf3a0d26381af4eba4a98eaa9b4e6a"));
    EXPECT_EQ(bobPublic, Hex("de9edb7d7b7dc1b4d35b61c2ece435373f8343c85b78674dadfc7e146f882b4f"));
    const auto shared = Hex("4a5d9d5ba4ce2de1728e3bf480350f25e07e21c947d19e3376f09b3c1e161742");
    EXPECT_EQ(Crypto::SharedKey(alice, bobPublic), shared);
    EXPECT_EQ(Crypto::SharedKey(bob, alicePublic), shared);
    // This private key is not clamped: it starts with 0xa5 (165 % 8 = 5) and ends with 0xc4. The
    // expected result needs SharedKey to clamp it, which turns those bytes into 0xa0 and 0x44.
    EXPECT_EQ(Crypto::SharedKey(Hex("a546e36bf0527c9d3b16154b82465edd62144c0ac1fc5a18506a2244ba449ac4"),
                                Hex("e6db6867583030db3594c1a424b15f7c726624ec26b3353b10a903a6d0ab1c4c")),
              Hex("c3da55379de9c6908e94ea4df28d084f32eccf03491c71f754b4075577a28552"));
}

TEST(KeyAgreement, PrivateKeysAreFreshAndClamped) {
    const auto first = Crypto::CreateRandomPrivateKey();
    const auto second = Crypto::CreateRandomPrivateKey();
    EXPECT_NE(first, second);
    for (int i = 0; i < 64; ++i) {
        const auto key = Crypto::CreateRandomPrivateKey();
        ASSERT_EQ(key.size(), 32u);
        EXPECT_EQ(key[0] % 8, 0);
        // Clamping clears bit 7 and sets bit 6 of the last byte, which leaves 64 to 127.
        EXPECT_GE(key[31], 64);
        EXPECT_LE(key[31], 127);
    }
}

TEST(KeyAgreement, RefusesKeysOfAnotherLengthAndKeepsAZeroProduct) {
    const auto key = Crypto::CreateRandomPrivateKey();
    EXPECT_THROW(Crypto::SharedKey(key, std::vector<uint8_t>(31)), std::invalid_argument);
    EXPECT_THROW(Crypto::PublicKey(std::vector<uint8_t>{}), std::invalid_argument);
    // A point of small order gives the all-zero key, which the protocol still uses.
    EXPECT_EQ(Crypto::SharedKey(key, std::vector<uint8_t>(32, 0)), std::vector<uint8_t>(32, 0));
}

}  // namespace
}  // namespace vantrel
