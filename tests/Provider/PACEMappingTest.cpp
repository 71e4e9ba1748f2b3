#include "Support/Cases.h"
#include "Support/Host.h"

#include <gtest/gtest.h>
#include <openssl/asn1.h>
#include <openssl/asn1t.h>

namespace {

/// The generator of a mapped domain, read by OpenSSL: the second INTEGER of SEQUENCE { p, g } in the length of p,
/// or the base point of explicit ECParameters.
std::string GeneratorOf(const ByteVector& der)
{
    const unsigned char* cursor = der.data();
    STACK_OF(ASN1_TYPE)* sequence = d2i_ASN1_SEQUENCE_ANY(nullptr, &cursor, static_cast<long>(der.size()));
    if (!sequence) return "not DER";
    std::string result = "unexpected layout";
    const int count = sk_ASN1_TYPE_num(sequence);
    if (count == 2) { // DH: SEQUENCE { p, g }
        const ASN1_TYPE* p = sk_ASN1_TYPE_value(sequence, 0);
        const ASN1_TYPE* g = sk_ASN1_TYPE_value(sequence, 1);
        if (p->type == V_ASN1_INTEGER && g->type == V_ASN1_INTEGER) {
            BIGNUM* pNumber = ASN1_INTEGER_to_BN(p->value.integer, nullptr);
            BIGNUM* gNumber = ASN1_INTEGER_to_BN(g->value.integer, nullptr);
            ByteVector bytes(static_cast<size_t>(BN_num_bytes(pNumber)));
            BN_bn2binpad(gNumber, bytes.data(), static_cast<int>(bytes.size()));
            result = ToHex(bytes);
            BN_free(pNumber);
            BN_free(gNumber);
        }
    } else if (count == 6) { // ECDH: SEQUENCE { version, field, curve, base, order, cofactor }
        const ASN1_TYPE* base = sk_ASN1_TYPE_value(sequence, 3);
        if (base->type == V_ASN1_OCTET_STRING) {
            result =
                ToHex(ByteView(base->value.octet_string->data, static_cast<size_t>(base->value.octet_string->length)));
        }
    }
    sk_ASN1_TYPE_pop_free(sequence, ASN1_TYPE_free);
    return result;
}

} // namespace

TEST(PACEMapping, MapsTheNoncesOfTheWorkedExamplesForAHost)
{
    for (const Case& example : ReadCases("pace.txt")) {
        SCOPED_TRACE(example.Name());
        auto parameters = Create<IEACEphemeralParameters>(EntityType::EACEphemeralParameters);
        ASSERT_EQ(parameters->SetParameters(example.Text("protocol").c_str()), Status::Ok);
        ASSERT_EQ(parameters->SetDomainByName(example.Text("domain").c_str()), Status::Ok);
        const ByteVector nonce = example.Bytes("nonce");
        const ByteVector secret = example.Bytes("terminal_mapping_secret");
        if (example.Has("chip_mapping_key")) {
            ASSERT_EQ(parameters->SetPrivateKey(In(secret)), Status::Ok);
            ASSERT_EQ(parameters->MapNonce(In(nonce), In(example.Bytes("chip_mapping_key"))), Status::Ok);
        } else {
            ASSERT_EQ(parameters->MapNonce(In(nonce), In(secret)), Status::Ok);
        }
        Blob mapped;
        ASSERT_EQ(parameters->GetMappedDomain(mapped.Out()), Status::Ok);
        EXPECT_EQ(GeneratorOf(mapped.Bytes()), example.Text("mapped_generator"));
    }
}

TEST(PACEMapping, GivesAHostileChipNoMappedDomain)
{
    const Case example = ReadCases("pace.txt").front(); // ICAO Doc 9303-11, G.1
    auto parameters = Create<IEACEphemeralParameters>(EntityType::EACEphemeralParameters);
    ASSERT_EQ(parameters->SetParameters(example.Text("protocol").c_str()), Status::Ok);
    ASSERT_EQ(parameters->SetDomainByName(example.Text("domain").c_str()), Status::Ok);
    ASSERT_EQ(parameters->SetPrivateKey(In(example.Bytes("terminal_mapping_secret"))), Status::Ok);
    ByteVector offCurve = example.Bytes("chip_mapping_key");
    offCurve[40] ^= 0x10;
    const ByteVector infinity = {0x00};
    for (const ByteVector& chipKey : {offCurve, infinity}) {
        EXPECT_EQ(parameters->MapNonce(In(example.Bytes("nonce")), In(chipKey)), Status::TransformationFailed);
        Blob mapped;
        EXPECT_EQ(parameters->GetMappedDomain(mapped.Out()), Status::TransformationFailed);
    }
}

TEST(PACEKeysGenerator, RunsTheTerminalsFirstHalfOfTheWorkedExamples)
{
    for (const Case& example : ReadCases("pace.txt")) {
        SCOPED_TRACE(example.Name());
        const std::string& protocol = example.Text("protocol");
        auto generator = Create<IPACEKeysGenerator>(EntityType::PACEKeysGenerator);
        ASSERT_EQ(generator->SetPassword(protocol.c_str(), example.Text("domain").c_str(),
                                         example.Text("password").c_str(), example.Number("password_type")),
                  Status::Ok);
        ASSERT_EQ(generator->DecryptNonce(In(example.Bytes("encrypted_nonce"))), Status::Ok);
        ASSERT_EQ(generator->SetMappingKey(In(example.Bytes("terminal_mapping_secret"))), Status::Ok);
        const bool generic = example.Has("chip_mapping_key");
        const ByteVector chipKey = generic ? example.Bytes("chip_mapping_key") : ByteVector();
        ASSERT_EQ(generator->MapNonce(generic ? static_cast<const HostBlob*>(In(chipKey)) : nullptr), Status::Ok);
        Blob mapped;
        ASSERT_EQ(generator->GetMappedDomain(mapped.Out()), Status::Ok);
        EXPECT_EQ(GeneratorOf(mapped.Bytes()), example.Text("mapped_generator"));

        // The ephemeral key pair lies on the mapped domain: the keys entity computes the same public key from it.
        ASSERT_EQ(generator->GenerateEphemeralKeys(), Status::Ok);
        Blob privateValue;
        Blob publicKey;
        ASSERT_EQ(generator->GetEphemeralKeys(privateValue.Out(), publicKey.Out()), Status::Ok);
        auto keys = Create<IEACEphemeralKeys>(EntityType::EACEphemeralKeys);
        ASSERT_EQ(keys->SetParameters(protocol.c_str()), Status::Ok);
        ASSERT_EQ(keys->SetDomain(In(mapped.Bytes())), Status::Ok);
        ASSERT_EQ(keys->SetPrivateKey(In(privateValue.Bytes())), Status::Ok);
        Blob loaded;
        ASSERT_EQ(keys->GetPublicKey(loaded.Out()), Status::Ok);
        EXPECT_EQ(loaded.Hex(), publicKey.Hex());
    }
}

TEST(PACEKeysGenerator, MapsAfterAGivenMappedDomainWithTheMappingDataItKept)
{
    for (const Case& example : ReadCases("pace.txt")) {
        SCOPED_TRACE(example.Name());
        auto generator = Create<IPACEKeysGenerator>(EntityType::PACEKeysGenerator);
        ASSERT_EQ(generator->SetPassword(example.Text("protocol").c_str(), example.Text("domain").c_str(),
                                         example.Text("password").c_str(), example.Number("password_type")),
                  Status::Ok);
        ASSERT_EQ(generator->DecryptNonce(In(example.Bytes("encrypted_nonce"))), Status::Ok);
        ASSERT_EQ(generator->SetMappingKey(In(example.Bytes("terminal_mapping_secret"))), Status::Ok);
        // A domain mapped elsewhere replaces the mapping's result, not the terminal's mapping data.
        const ByteVector given = ToBytes("\x30\x03\x02\x01\x05");
        ASSERT_EQ(generator->SetMappedDomain(In(given)), Status::Ok);
        Blob mapped;
        ASSERT_EQ(generator->GetMappedDomain(mapped.Out()), Status::Ok);
        EXPECT_EQ(mapped.Hex(), ToHex(given));
        const bool generic = example.Has("chip_mapping_key");
        const ByteVector chipKey = generic ? example.Bytes("chip_mapping_key") : ByteVector();
        ASSERT_EQ(generator->MapNonce(generic ? static_cast<const HostBlob*>(In(chipKey)) : nullptr), Status::Ok);
        ASSERT_EQ(generator->GetMappedDomain(mapped.Out()), Status::Ok);
        EXPECT_EQ(GeneratorOf(mapped.Bytes()), example.Text("mapped_generator"));
    }
}

TEST(PACEKeysGenerator, AnswersStepsOutOfOrderAndBadArgumentsWithStatusCodes)
{
    const Case example = ReadCases("pace.txt").front(); // ECDH, generic mapping, AES-128
    auto generator = Create<IPACEKeysGenerator>(EntityType::PACEKeysGenerator);
    const ByteVector bytes(16, 1);
    Blob out;
    EXPECT_EQ(generator->DecryptNonce(In(bytes)), Status::WrongState);
    EXPECT_EQ(generator->SetMappedDomain(In(bytes)), Status::WrongState);
    EXPECT_EQ(generator->GenerateMappingKeys(out.Out()), Status::WrongState);
    EXPECT_EQ(generator->GetEphemeralKeys(out.Out(), nullptr), Status::WrongState);
    EXPECT_EQ(generator->SetPassword(example.Text("protocol").c_str(), nullptr, "x", 2), Status::WrongParameter);
    EXPECT_EQ(generator->SetPassword(example.Text("protocol").c_str(), "Brainpool256r1", "x", 5),
              Status::WrongParameter);
    EXPECT_EQ(generator->SetPassword("0.4.0.127.0.7.2.2.3.2.1", "Brainpool256r1", "x", 2),
              Status::TransformationFailed);
    EXPECT_EQ(generator->SetPassword(example.Text("protocol").c_str(), "NoSuchCurve", "x", 2),
              Status::TransformationFailed);
    EXPECT_EQ(generator->DecryptNonce(In(bytes)), Status::WrongState);

    ASSERT_EQ(generator->SetPassword(example.Text("protocol").c_str(), "Brainpool256r1",
                                     example.Text("password").c_str(), example.Number("password_type")),
              Status::Ok);
    EXPECT_EQ(generator->DecryptNonce(In(ByteVector(15, 1))), Status::TransformationFailed);
    EXPECT_EQ(generator->MapNonce(In(bytes)), Status::WrongState);
    ASSERT_EQ(generator->DecryptNonce(In(example.Bytes("encrypted_nonce"))), Status::Ok);
    ASSERT_EQ(generator->GenerateMappingKeys(out.Out()), Status::Ok);
    EXPECT_EQ(out.Bytes().size(), 65u);
    EXPECT_EQ(out.Bytes().front(), 0x04);
    // A refused argument leaves the mapping data of the step before.
    EXPECT_EQ(generator->SetMappingKey(nullptr), Status::WrongParameter);
    EXPECT_EQ(generator->MapNonce(nullptr), Status::WrongParameter);
    // The chip's key for another terminal's mapping key is a valid point, so the mapping succeeds with it.
    ASSERT_EQ(generator->MapNonce(In(example.Bytes("chip_mapping_key"))), Status::Ok);
    ByteVector offCurve = example.Bytes("chip_mapping_key");
    offCurve[40] ^= 0x10;
    EXPECT_EQ(generator->MapNonce(In(offCurve)), Status::TransformationFailed);
    EXPECT_EQ(generator->GetMappedDomain(out.Out()), Status::WrongState);
    EXPECT_EQ(generator->GenerateEphemeralKeys(), Status::WrongState);
    ASSERT_EQ(generator->MapNonce(In(example.Bytes("chip_mapping_key"))), Status::Ok);
    ASSERT_EQ(generator->GenerateEphemeralKeys(), Status::Ok);
    EXPECT_EQ(generator->GetEphemeralKeys(nullptr, nullptr), Status::WrongParameter);
    // A new nonce undoes the mapping and the ephemeral keys, and keeps the mapping data.
    ASSERT_EQ(generator->DecryptNonce(In(example.Bytes("encrypted_nonce"))), Status::Ok);
    EXPECT_EQ(generator->GetMappedDomain(out.Out()), Status::WrongState);
    EXPECT_EQ(generator->MapNonce(In(example.Bytes("chip_mapping_key"))), Status::Ok);
}

TEST(PACEKeysGenerator, GivesAnIntegratedMappingTheNonceOfItsCipher)
{
    // AES-192: t is a 24-byte key; s has 32 bytes (ICAO Doc 9303-11, 4.4.3.3.2).
    auto generator = Create<IPACEKeysGenerator>(EntityType::PACEKeysGenerator);
    ASSERT_EQ(generator->SetPassword("0.4.0.127.0.7.2.2.4.4.3", "Brainpool384r1", "123456", 2), Status::Ok);
    EXPECT_EQ(generator->SetMappingKey(In(ByteVector(16, 1))), Status::WrongParameter);
    EXPECT_EQ(generator->SetMappingKey(In(ByteVector(32, 1))), Status::WrongParameter);
    Blob t;
    ASSERT_EQ(generator->GenerateMappingKeys(t.Out()), Status::Ok);
    EXPECT_EQ(t.Bytes().size(), 24u);
    ASSERT_EQ(generator->SetNonce(In(ByteVector(24, 7))), Status::Ok);
    EXPECT_EQ(generator->MapNonce(nullptr), Status::TransformationFailed);
    ASSERT_EQ(generator->SetNonce(In(ByteVector(32, 7))), Status::Ok);
    EXPECT_EQ(generator->MapNonce(nullptr), Status::Ok);
}
