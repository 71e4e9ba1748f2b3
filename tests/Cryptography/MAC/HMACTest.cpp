/*
 * Checks HMAC against examples read from a file, against OpenSSL for random keys and messages, and
 * at its edges: the limit on the key length, the refusal of checksums and the clearing of a key.
 * One helper drives the object under test through Update and Final, the other has OpenSSL compute
 * the same MAC in one call, and the results are compared as hex. The order is SetKey, then
 * Updates, then Final, which ends the message but keeps the key.
 */
#include "Cryptography/MAC/HMAC.h"

#include "Common/Algorithms/AlgorithmFactory.h"
#include "Cryptography/Hash/CRC32.h"
#include "Cryptography/Hash/SHA1.h"
#include "Support/Cases.h"
#include "Support/OpenSSL.h"
#include "Support/RandomData.h"
#include "Support/Throws.h"

using namespace ZARNBase;

namespace {

std::string MACOf(MessageAuthenticationCode& mac, ByteView message)
{
    mac.Update(message);
    return ToHex(mac.Final());
}

ByteVector OpenSSLHMAC(const char* hash, ByteView key, ByteView message)
{
    // The size is known only after the call, so the buffer starts at the largest digest OpenSSL
    // has and is cut afterwards, to 20 bytes for SHA-1.
    ByteVector mac(EVP_MAX_MD_SIZE);
    size_t size = 0;
    // OpenSSL wants a pointer even for an empty key.
    const uint8_t none = 0;
    OpenSSL::Check(EVP_Q_mac(nullptr, "HMAC", nullptr, hash, nullptr, key.empty() ? &none : key.data(), key.size(),
                             message.data(), message.size(), mac.data(), mac.size(), &size) != nullptr);
    mac.resize(size);
    return mac;
}

} // namespace

TEST(HMAC, GivesThePublishedMACs)
{
    for (const Case& example : ReadCases("hmac.txt")) {
        SCOPED_TRACE(example.Name());
        const std::unique_ptr<MessageAuthenticationCode> mac = GetMAC(example.Text("mac"));
        mac->SetKey(example.Bytes("key"));
        // Some are published cut short.
        EXPECT_THAT(MACOf(*mac, example.Bytes("message")), testing::StartsWith(example.Text("expected")));
    }
}

TEST(HMAC, AgreesWithOpenSSLForEveryKeyLengthItAccepts)
{
    RandomData random(2104);
    for (const char* hash : {"MD5", "SHA-1", "SHA-224", "SHA-256", "SHA-384", "SHA-512"}) {
        SCOPED_TRACE(hash);
        const std::unique_ptr<MessageAuthenticationCode> mac = GetMAC(std::string("HMAC(") + hash + ")");
        const size_t block = GetHashFunction(hash)->HashBlockSize();
        // The uneven step takes a sample of lengths: 0, 1, 3, 7, 10, 11, 13, 17, 20 and so on,
        // some shorter than a block and some longer.
        for (size_t keyLength = 0; keyLength <= 2 * block; keyLength += 1 + keyLength % 5) {
            SCOPED_TRACE(keyLength);
            const ByteVector key = random.Bytes(keyLength);
            mac->SetKey(key);
            // Several messages under one key: each Final leaves the key in place.
            for (int i = 0; i < 3; ++i) {
                const ByteVector message = random.Bytes(random.Below(3 * block));
                // OpenSSL gets the message whole, so the MAC must not depend on where the input
                // was divided.
                random.InPieces(message, block + 1, [&](ByteView piece) { mac->Update(piece); });
                ASSERT_EQ(ToHex(mac->Final()), ToHex(OpenSSLHMAC(hash, key, message)));
            }
        }
    }
}

TEST(HMAC, AcceptsKeysUpToTwiceTheBlock)
{
    const std::unique_ptr<MessageAuthenticationCode> sha1 = GetMAC("HMAC(SHA-1)");
    EXPECT_EQ(sha1->KeyLengthSpecification().minimum, 0u);
    // Twice the 64-byte block of SHA-1. SHA-512 has 128-byte blocks, hence the 256 below.
    EXPECT_EQ(sha1->KeyLengthSpecification().maximum, 128u);
    EXPECT_NO_THROW(sha1->SetKey(ByteVector(128, 0xAA)));
    EXPECT_THROW_TEXT(sha1->SetKey(ByteVector(129, 0xAA)), InvalidKeyLength,
                      "HMAC(SHA-1) can't accept a key of length 129");
    // The key of RFC 4231's cases 6 and 7 is too long for a 64-byte block, and fits a 128-byte one.
    EXPECT_THROW(GetMAC("HMAC(SHA-256)")->SetKey(ByteVector(131, 0xAA)), InvalidKeyLength);
    EXPECT_EQ(GetMAC("HMAC(SHA-512)")->KeyLengthSpecification().maximum, 256u);
}

TEST(HMAC, IsRefusedForAChecksum)
{
    // The refusal has to come on both routes, from the constructor and from the factory.
    EXPECT_THROW_TEXT(ZARNBase::HMAC(std::make_unique<CRC32>()), std::invalid_argument,
                      "HMAC can't be used with CRC32");
    EXPECT_THROW_TEXT(GetMAC("HMAC(CRC24)"), std::invalid_argument, "HMAC can't be used with CRC24");
}

TEST(HMAC, ForgetsItsKeyWhenCleared)
{
    const ByteVector message = ToBytes("message");
    ZARNBase::HMAC first(std::make_unique<ZARNBase::SHA1>());
    first.SetKey(ToBytes("first key"));
    first.Update(ToBytes("pending"));
    // The clone gets a key of its own, so the two objects differ before they are cleared.
    const std::unique_ptr<MessageAuthenticationCode> second = first.Clone();
    second->SetKey(ToBytes("second key"));
    first.Clear();
    second->Clear();
    // Nothing of either key or of the pending input is left to tell them apart.
    EXPECT_EQ(MACOf(first, message), MACOf(*second, message));

    // A cleared object must be usable again once it has a new key.
    first.SetKey(ToBytes("third key"));
    EXPECT_EQ(MACOf(first, message), ToHex(OpenSSLHMAC("SHA-1", ToBytes("third key"), message)));
    EXPECT_EQ(first.Name(), "HMAC(SHA-1)");
    EXPECT_EQ(second->Name(), "HMAC(SHA-1)");
}
