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
