/*
 * Checks the ephemeral keys that the EAC protocols share: public and compressed keys against
 * worked examples, the order of the setters, and the choice between DH and ECDH by the protocol's
 * OID. The protocol has to be set first, then the domain, then a private key, either given or
 * generated. The compressed form differs by family: for DH it is the SHA-1 digest of the public
 * value, for ECDH the X coordinate.
 */
#include "Provider/MappedDomain.h"
#include "Support/Cases.h"
#include "Support/Host.h"

#include <gtest/gtest.h>
#include <openssl/sha.h>

namespace {

// {0, 0, 5} becomes {5}, and a value of zeros alone becomes empty.
ByteVector WithoutLeadingZeros(ByteVector bytes)
{
    const auto first = std::find_if(bytes.begin(), bytes.end(), [](uint8_t byte) { return byte != 0; });
    bytes.erase(bytes.begin(), first);
    return bytes;
}

bool IsDH(const Case& example)
{
    return example.Text("domain").rfind("MODP", 0) == 0;
}

} // namespace

TEST(EphemeralKeys, GiveTheTerminalKeysOfTheWorkedExamplesOnTheMappedDomain)
{
    for (const Case& example : ReadCases("pace.txt")) {
        SCOPED_TRACE(example.Name());
        auto keys = Create<IEACEphemeralKeys>(EntityType::EACEphemeralKeys);
        ASSERT_EQ(keys->SetParameters(example.Text("protocol").c_str()), Status::Ok);
        // The terminal's second key pair in PACE lies on the domain mapped with the nonce, so the
        // encoded domain is passed here instead of a standard name.
        ASSERT_EQ(keys->SetDomain(In(MappedDomainOf(example))), Status::Ok);
        ASSERT_EQ(keys->SetPrivateKey(In(example.Bytes("terminal_private"))), Status::Ok);
        Blob publicKey;
        Blob compressed;
        ASSERT_EQ(keys->GetPublicKey(publicKey.Out()), Status::Ok);
        ASSERT_EQ(keys->GetCompressedPublicKey(compressed.Out()), Status::Ok);
        const ByteVector expected = example.Bytes("terminal_public");
        if (IsDH(example)) {
            // The DH public key is given as a plain number without leading zeros, while the
            // example may pad it.
            EXPECT_EQ(ToHex(publicKey.Bytes()), ToHex(WithoutLeadingZeros(expected)));
            ByteVector digest(SHA_DIGEST_LENGTH);
            // The digest is taken over the value as the example writes it, padding included.
            // Hashing the stripped number would give another result whenever the value starts with
            // a zero byte.
            SHA1(expected.data(), expected.size(), digest.data());
            EXPECT_EQ(compressed.Hex(), ToHex(digest));
        } else {
            EXPECT_EQ(publicKey.Hex(), ToHex(expected));
            // Skips the format byte and takes the first coordinate: for 65 bytes that is 32 bytes
            // from index 1.
            EXPECT_EQ(compressed.Hex(), ToHex(ByteView(expected).subspan(1, (expected.size() - 1) / 2)));
        }
    }
}

TEST(EphemeralKeys, KeepTheLeadingZeroOfACompressedECDHKey)
{
    auto keys = Create<IEACEphemeralKeys>(EntityType::EACEphemeralKeys);
    ASSERT_EQ(keys->SetParameters("0.4.0.127.0.7.2.2.4.2.2"), Status::Ok);
    ASSERT_EQ(keys->SetDomainByName("Brainpool256r1"), Status::Ok);
    bool found = false;
    // About one point in 256 has an X that starts with a zero byte, so 4095 small scalars are
    // ample to meet one. The search is the same on each run, as the curve and the scalars are
    // fixed.
    for (uint32_t d = 1; d < 4096 && !found; ++d) {
        // Two bytes, high byte first: 258 becomes {0x01, 0x02}, and scalars below 256 keep a
        // leading zero, which SetPrivateKey has to accept.
        const ByteVector value = {static_cast<uint8_t>(d >> 8), static_cast<uint8_t>(d)};
        ASSERT_EQ(keys->SetPrivateKey(In(value)), Status::Ok);
        Blob publicKey;
        ASSERT_EQ(keys->GetPublicKey(publicKey.Out()), Status::Ok);
        const ByteVector point = publicKey.Bytes();
        ASSERT_EQ(point.size(), 65u);
        if (point[1] != 0) continue;
        found = true;
        Blob compressed;
        ASSERT_EQ(keys->GetCompressedPublicKey(compressed.Out()), Status::Ok);
        EXPECT_EQ(compressed.Hex(), ToHex(ByteView(point).subspan(1, 32)));
    }
    // Without this the test would pass without having compared anything if no such point turned
    // up.
    EXPECT_TRUE(found);
}

TEST(EphemeralKeys, AnswerBadArgumentsAndMissingStepsWithStatusCodes)
{
    auto keys = Create<IEACEphemeralKeys>(EntityType::EACEphemeralKeys);
    char text[257] = {};
    Blob out;
    const ByteVector value(16, 1);
    EXPECT_EQ(keys->GetParameters(text), Status::WrongState);
    EXPECT_EQ(keys->SetDomainByName("Brainpool256r1"), Status::WrongState);
    EXPECT_EQ(keys->SetPrivateKey(In(value)), Status::WrongState);
    EXPECT_EQ(keys->GenerateKeyPair(), Status::WrongState);
    EXPECT_EQ(keys->GetPublicKey(out.Out()), Status::WrongState);
    EXPECT_EQ(keys->GetCompressedPublicKey(out.Out()), Status::WrongState);
    // Clearing keys that hold nothing must do no harm.
    keys->Clear();

    EXPECT_EQ(keys->SetParameters(std::string(257, '1').c_str()), Status::WrongParameter);
    EXPECT_EQ(keys->SetParameters(""), Status::WrongParameter);
    EXPECT_EQ(keys->SetParameters("1.2.3.4"), Status::TransformationFailed);
    // An OID that belongs to no known protocol is refused but still stored, so GetParameters gives
    // it back.
    ASSERT_EQ(keys->GetParameters(text), Status::Ok);
    EXPECT_STREQ(text, "1.2.3.4");

    ASSERT_EQ(keys->SetParameters("0.4.0.127.0.7.2.2.4.1.2"), Status::Ok);
    EXPECT_EQ(keys->SetPrivateKey(In(value)), Status::WrongState);
    EXPECT_EQ(keys->GenerateKeyPair(), Status::WrongState);
    EXPECT_EQ(keys->SetDomainByName("MODP/NoSuchGroup"), Status::TransformationFailed);
    ASSERT_EQ(keys->SetDomainByName("MODP/BSI/1024"), Status::Ok);
    // With the domain set but no key pair, the answer changes from WrongState to
    // TransformationFailed.
    EXPECT_EQ(keys->GetPublicKey(out.Out()), Status::TransformationFailed);
    EXPECT_EQ(keys->GetPublicKey(nullptr), Status::WrongParameter);
    ASSERT_EQ(keys->GenerateKeyPair(), Status::Ok);
    EXPECT_EQ(keys->GetCompressedPublicKey(out.Out()), Status::Ok);
    EXPECT_EQ(out.Bytes().size(), 20u);
    keys->Clear();
    // Clear does not lead back to the answers of new keys: GetPublicKey said WrongState at first
    // and now says TransformationFailed. GenerateKeyPair is refused as it was before the domain
    // was set.
    EXPECT_EQ(keys->GetPublicKey(out.Out()), Status::TransformationFailed);
    EXPECT_EQ(keys->GenerateKeyPair(), Status::WrongState);
}

TEST(EphemeralKeys, ChooseTheFamilyByTheOIDsName)
{
    // id-TA-ECDSA-SHA-256 names ECDSA and takes ECDH keys; id-TA-RSA-v1-5-SHA-1 takes DH keys.
    const std::pair<const char*, const char*> cases[] = {
        {"0.4.0.127.0.7.2.2.2.2.3", "Brainpool256r1"},
        {"0.4.0.127.0.7.2.2.2.1.1", "MODP/BSI/1024"},
        {"0.4.0.127.0.7.2.2.4.4.4", "secp521r1"},
        {"0.4.0.127.0.7.2.2.4.3.1", "MODP/BSI/1024"},
    };
    // Each OID is paired with a domain of the family it should select, and generating a pair shows
    // that the two really work together.
    for (const auto& [oid, domain] : cases) {
        SCOPED_TRACE(oid);
        auto keys = Create<IEACEphemeralKeys>(EntityType::EACEphemeralKeys);
        ASSERT_EQ(keys->SetParameters(oid), Status::Ok);
        EXPECT_EQ(keys->SetDomainByName(domain), Status::Ok);
        EXPECT_EQ(keys->GenerateKeyPair(), Status::Ok);
    }
}
