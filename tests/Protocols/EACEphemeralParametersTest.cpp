/*
 * Drives the PACE parameter entity through its host interface, where arguments arrive as C strings
 * and blobs and failures come back as status codes. The steps build on one another: protocol,
 * domain, private key for the generic mapping, nonce mapping, then the mapped domain. The first
 * test runs the worked examples through that order, and the second leaves out steps or passes bad
 * arguments.
 */
#include "Provider/Protocols/EACEphemeralParameters.h"

#include "Cryptography/PublicKey/ECParameters.h"
#include "Cryptography/PublicKey/ECPointEncoding.h"
#include "Cryptography/PublicKey/FFGroup.h"
#include "Support/Cases.h"

#include <gtest/gtest.h>

namespace {

// The blob points into the vector and copies nothing, so the vector must outlive it and must not
// be resized meanwhile. A 16-byte vector gives a length of 16 and the address of its first byte.
HostBlob BlobOf(ByteVector& bytes)
{
    return {static_cast<uint32_t>(bytes.size()), bytes.data()};
}

/// The generator of a mapped domain as the host receives it, in the examples' form.
ByteVector GeneratorOf(ByteView encoding, bool ecdh)
{
    if (ecdh) return ToVector(ZARNBase::EncodeECPoint(ZARNBase::ECParameters(encoding).BasePoint()).Span());
    ZARNBase::FFGroup group;
    group.BERDecode(encoding, ZARNBase::FFGroupFormat::PKCS3);
    // The generator is padded to the length of p, because the examples keep leading zeros that a
    // shortest encoding would drop.
    return ToVector(ZARNBase::BigInteger::EncodeFixed(group.G(), group.P().Bytes()).Span());
}

} // namespace

TEST(EACEphemeralParametersEntity, HandsOutTheMappedDomainsOfTheWorkedExamples)
{
    for (const Case& example : ReadCases("pace.txt")) {
        SCOPED_TRACE(example.Name());
        EACEphemeralParameters entity;
        ASSERT_EQ(entity.SetParameters(example.Text("protocol").c_str()), Status::Ok);
        ASSERT_EQ(entity.SetDomainByName(example.Text("domain").c_str()), Status::Ok);
        ByteVector nonce = example.Bytes("nonce");
        ByteVector secret = example.Bytes("terminal_mapping_secret");
        HostBlob nonceBlob = BlobOf(nonce);
        HostBlob secretBlob = BlobOf(secret);
        // A chip mapping key marks the generic mapping: the terminal's secret becomes the private
        // key first, and the chip's key goes in with the nonce. In the other examples the secret
        // itself is the second input of the mapping.
        if (example.Has("chip_mapping_key")) {
            ByteVector chipKey = example.Bytes("chip_mapping_key");
            HostBlob chipBlob = BlobOf(chipKey);
            ASSERT_EQ(entity.SetPrivateKey(&secretBlob), Status::Ok);
            ASSERT_EQ(entity.MapNonce(&nonceBlob, &chipBlob), Status::Ok);
        } else {
            ASSERT_EQ(entity.MapNonce(&nonceBlob, &secretBlob), Status::Ok);
        }
        OwnedBlob mapped;
        ASSERT_EQ(entity.GetMappedDomain(&mapped), Status::Ok);
        const bool ecdh = example.Text("domain").rfind("MODP", 0) != 0;
        EXPECT_EQ(ToHex(GeneratorOf(ByteView(mapped.data, mapped.length), ecdh)), example.Text("mapped_generator"));

        entity.Clear();
        OwnedBlob cleared;
        // A new entity answers this call with WrongState, as the next test shows, so Clear does
        // not simply bring back the initial state. The domain is gone all the same, which is why a
        // private key is refused next.
        EXPECT_EQ(entity.GetMappedDomain(&cleared), Status::TransformationFailed);
        EXPECT_EQ(entity.SetPrivateKey(&secretBlob), Status::WrongState);
    }
}

TEST(EACEphemeralParametersEntity, AnswersBadArgumentsAndMissingStepsWithStatusCodes)
{
    EACEphemeralParameters entity;
    // There is room for 256 characters and the terminator; a protocol text of 257 characters is
    // refused below.
    char text[257] = {};
    ByteVector bytes(16, 1);
    HostBlob blob = BlobOf(bytes);
    OwnedBlob out;
    EXPECT_EQ(entity.GetParameters(text), Status::WrongState);
    EXPECT_EQ(entity.SetDomainByName("Brainpool256r1"), Status::WrongState);
    EXPECT_EQ(entity.SetDomain(&blob), Status::WrongState);
    EXPECT_EQ(entity.SetPrivateKey(&blob), Status::WrongState);
    EXPECT_EQ(entity.MapNonce(&blob, &blob), Status::WrongState);
    EXPECT_EQ(entity.GetMappedDomain(&out), Status::WrongState);
    // Clearing an entity that holds nothing yet must be harmless.
    entity.Clear();

    EXPECT_EQ(entity.SetParameters(nullptr), Status::WrongParameter);
    EXPECT_EQ(entity.SetParameters(""), Status::WrongParameter);
    EXPECT_EQ(entity.SetParameters(std::string(257, '1').c_str()), Status::WrongParameter);
    EXPECT_EQ(entity.SetParameters("0.4.0.127.0.7.2.2.3.2.1"), Status::TransformationFailed); // chip authentication
    // The refused protocol is still stored and can be read back, but no domain can be set on it.
    ASSERT_EQ(entity.GetParameters(text), Status::Ok);
    EXPECT_STREQ(text, "0.4.0.127.0.7.2.2.3.2.1");
    EXPECT_EQ(entity.SetDomainByName("Brainpool256r1"), Status::WrongState);

    ASSERT_EQ(entity.SetParameters("0.4.0.127.0.7.2.2.4.2.2"), Status::Ok);
    EXPECT_EQ(entity.GetParameters(nullptr), Status::WrongParameter);
    EXPECT_EQ(entity.SetDomainByName(nullptr), Status::WrongParameter);
    EXPECT_EQ(entity.SetPrivateKey(&blob), Status::WrongState);
    ASSERT_EQ(entity.SetDomainByName("Brainpool256r1"), Status::Ok);
    EXPECT_EQ(entity.SetPrivateKey(nullptr), Status::WrongParameter);
    EXPECT_EQ(entity.MapNonce(&blob, &blob), Status::WrongState); // the generic mapping needs a private key
    ASSERT_EQ(entity.SetPrivateKey(&blob), Status::Ok);
    // The private key is in place now, so the status can only come from the null argument and not
    // from a missing step.
    EXPECT_EQ(entity.MapNonce(&blob, nullptr), Status::WrongParameter);
    EXPECT_EQ(entity.GetMappedDomain(nullptr), Status::WrongParameter);
}
