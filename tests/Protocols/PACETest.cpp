/*
 * Checks PACE in layers: the table of cipher suites, the key derivation, the mapping of the nonce
 * and the order of the steps. The helpers form a chain in which DomainOf makes a parameter object
 * with its domain, MapAsTheTerminal adds the mapped domain, and SharedSecret works on that mapped
 * domain, so it may be called only after a successful mapping. Expected values come from the
 * worked examples, with OpenSSL hashing the password and decrypting the nonce. Tests that expect a
 * refused mapping also check that no mapped domain is left behind.
 */
#include "Common/ASN1/OIDNames.h"
#include "Common/BigInteger/BigInteger.h"
#include "Common/Runtime/Exceptions.h"
#include "Cryptography/PublicKey/ECPointEncoding.h"
#include "Cryptography/PublicKey/NumberTheory.h"
#include "Provider/Protocols/EACKeyDerivation.h"
#include "Provider/Protocols/EphemeralParametersDH.h"
#include "Provider/Protocols/EphemeralParametersECDH.h"
#include "Provider/Protocols/PACEParameters.h"
#include "Provider/Protocols/PACEPseudoRandomFunction.h"
#include "Support/Cases.h"
#include "Support/OpenSSL.h"
#include "Support/Throws.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

using OpenSSL::Own;
using OpenSSL::Ptr;
using ZARNBase::BigInteger;

namespace {

// The password of ICAO Doc 9303-11, 9.7.3: the SHA-1 of the MRZ information (type 1), or the CAN as it stands.
ByteVector PasswordOf(const Case& example)
{
    const std::string& text = example.Text("password");
    if (example.Number("password_type") != 1) return ToBytes(text);
    ByteVector digest(SHA_DIGEST_LENGTH);
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
    return digest;
}

// The names are those that CipherName gives for the suites. TDEA is the two-key form, which fits
// the 16-byte key of its suite. A name not listed falls through to AES-256.
const EVP_CIPHER* OpenSSLCipher(std::string_view name)
{
    if (name == "TDEA") return EVP_des_ede_cbc();
    if (name == "AES-128") return EVP_aes_128_cbc();
    if (name == "AES-192") return EVP_aes_192_cbc();
    return EVP_aes_256_cbc();
}

ByteVector DecryptCBC(std::string_view cipher, ByteView key, ByteView data)
{
    const Ptr<EVP_CIPHER_CTX> context = Own(EVP_CIPHER_CTX_new());
    // The IV is all zeros. AES reads the 16 bytes, TDEA just the first eight.
    const uint8_t iv[16] = {};
    OpenSSL::Check(EVP_DecryptInit_ex(context.get(), OpenSSLCipher(cipher), nullptr, key.data(), iv));
    // The encrypted nonce consists of whole blocks without padding. With padding left on, the
    // final call would take the last bytes of the nonce for padding and fail or cut them off.
    OpenSSL::Check(EVP_CIPHER_CTX_set_padding(context.get(), 0));
    ByteVector plain(data.size() + 32);
    int length = 0;
    int last = 0;
    OpenSSL::Check(EVP_DecryptUpdate(context.get(), plain.data(), &length, data.data(), static_cast<int>(data.size())));
    OpenSSL::Check(EVP_DecryptFinal_ex(context.get(), plain.data() + length, &last));
    // The buffer was made larger than the data and is cut to what was really written. For a
    // 16-byte nonce the update writes 16 bytes and the final call none.
    plain.resize(static_cast<size_t>(length + last));
    return plain;
}

ByteVector Of(const ZARNBase::SecureBuffer& buffer)
{
    return ToVector(buffer.Span());
}

/// The parameters of an example with its standardised domain.
std::unique_ptr<CPEphemeralParameters> DomainOf(const Case& example)
{
    std::unique_ptr<CPEphemeralParameters> parameters = MakeEphemeralParameters(example.Text("protocol"));
    // The ASSERT macros of GoogleTest need a function that returns void, so a helper with a result
    // reports a failed setup by throwing.
    if (!parameters) throw std::runtime_error("no parameters for " + example.Text("protocol"));
    if (parameters->SetDomainByName(example.Text("domain")) != Status::Ok) throw std::runtime_error("no domain");
    return parameters;
}

/// Maps the example's nonce as the terminal does.
StatusCode MapAsTheTerminal(CPEphemeralParameters& parameters, const Case& example)
{
    // The integrated mapping needs no key pair: the terminal's secret goes straight in as the
    // second nonce.
    if (parameters.Mapping() == PACEMapping::Integrated)
        return parameters.MapNonce(example.Bytes("nonce"), example.Bytes("terminal_mapping_secret"));
    // In the generic mapping the private value must be set before MapNonce, which combines it with
    // the chip's public key. A failure here is returned at once, so the caller sees the first
    // status that went wrong.
    const StatusCode status = parameters.SetPrivateValue(example.Bytes("terminal_mapping_secret"));
    if (status != Status::Ok) return status;
    return parameters.MapNonce(example.Bytes("nonce"), example.Bytes("chip_mapping_key"));
}

/// The mapped generator in the examples' form: DH g~ in the length of p, ECDH 04 || X || Y.
ByteVector MappedGenerator(const CPEphemeralParameters& parameters)
{
    if (const auto* dh = dynamic_cast<const EACEphemeralParametersDH*>(&parameters); dh && dh->MappedDomain()) {
        return Of(BigInteger::EncodeFixed(dh->MappedDomain()->G(), dh->MappedDomain()->P().Bytes()));
    }
    if (const auto* ec = dynamic_cast<const EACEphemeralParametersECDH*>(&parameters); ec && ec->MappedDomain()) {
        return Of(ZARNBase::EncodeECPoint(ec->MappedDomain()->BasePoint()));
    }
    // Without a mapped domain the result is empty, and the comparison in the test fails instead of
    // a null pointer being followed.
    return {};
}

/// The shared secret of the ephemeral agreement on the mapped domain, from the terminal's side: DH y^x, ECDH the
/// affine x of d·Q, each in the length of p.
ByteVector SharedSecret(const CPEphemeralParameters& parameters, const Case& example)
{
    const BigInteger privateValue(example.Bytes("terminal_private"));
    if (const auto* dh = dynamic_cast<const EACEphemeralParametersDH*>(&parameters)) {
        // MappedDomain is dereferenced without a check here and below, so the mapping must have
        // succeeded before; the calling test asserts that first.
        const BigInteger& p = dh->MappedDomain()->P();
        return Of(BigInteger::EncodeFixed(ZARNBase::PowerMod(BigInteger(example.Bytes("chip_public")), privateValue, p),
                                          p.Bytes()));
    }
    // A cast to a reference throws std::bad_cast if the object is of neither family, where a cast
    // to a pointer would give null.
    const auto& ec = dynamic_cast<const EACEphemeralParametersECDH&>(parameters);
    const ZARNBase::ECCurve& curve = ec.MappedDomain()->Curve();
    const ZARNBase::ECPoint shared =
        ZARNBase::ScalarMultiply(privateValue, ZARNBase::DecodeECPoint(example.Bytes("chip_public"), curve));
    // The fixed length matters because the secret is hashed into the keys. On a 256-bit curve an x
    // that needs just 31 bytes gets a zero byte in front, and without it both session keys would
    // come out different.
    return Of(BigInteger::EncodeFixed(shared.AffineX(), curve.P().Bytes()));
}

} // namespace

TEST(PACEParameters, KnowsTheSixteenSuitesByTheirArcs)
{
    // The next-to-last arc: DH generic, ECDH generic, DH integrated, ECDH integrated; the last: the cipher suite.
    const char* const families[] = {"DH", "ECDH", "DH", "ECDH"};
    // This table and the two after it are indexed by the last arc minus one, and the families by
    // the arc before it minus one.
    const char* const ciphers[] = {"TDEA/CBC", "AES-128/CBC", "AES-192/CBC", "AES-256/CBC"};
    const char* const macs[] = {"X919-MAC(DES)", "CMAC(AES-128)", "CMAC(AES-192)", "CMAC(AES-256)"};
    const size_t keyLengths[] = {16, 16, 24, 32};
    for (int protocol = 1; protocol <= 4; ++protocol) {
        for (int suite = 1; suite <= 4; ++suite) {
            // For protocol 3 and suite 4 the OID ends in 4.3.4, and the expected row is
            // DH(SHA-256) with the integrated mapping, AES-256/CBC, CMAC(AES-256) and a key of 32
            // bytes.
            const std::string oid = "0.4.0.127.0.7.2.2.4." + std::to_string(protocol) + "." + std::to_string(suite);
            SCOPED_TRACE(oid);
            PACEParameterRow row;
            ASSERT_EQ(LookupPACEParameters(oid, row), Status::Ok);
            // The hash depends on the suite alone: SHA-1 for the first two, SHA-256 for the two
            // with longer keys.
            EXPECT_EQ(row.keyAgreement, std::string(families[protocol - 1]) + (suite <= 2 ? "(SHA-1)" : "(SHA-256)"));
            EXPECT_EQ(row.mapping, protocol <= 2 ? PACEMapping::Generic : PACEMapping::Integrated);
            EXPECT_EQ(row.cipher, ciphers[suite - 1]);
            EXPECT_EQ(row.mac, macs[suite - 1]);

            // The same values are asked for again through the class, which splits the text of the
            // row into names and specifications.
            PACEParameters parameters(oid);
            EXPECT_EQ(parameters.KeyAgreementFamily(), families[protocol - 1]);
            EXPECT_EQ(parameters.HashName(), suite <= 2 ? "SHA-1" : "SHA-256");
            EXPECT_EQ(parameters.CipherSpec().CipherMode(), "CBC");
            EXPECT_EQ(parameters.MACSpec().AsString(), macs[suite - 1]);
            EXPECT_EQ(parameters.KeyLength(), keyLengths[suite - 1]);
            EXPECT_EQ(parameters.OIDObject().AsString(), oid);
        }
    }
}

TEST(PACEParameters, RefusesWhatIsNoPACEProtocolExactly)
{
    const std::string cases[] = {
        "0.4.0.127.0.7.2.2.4.2",     // the protocol without its cipher suite
        "0.4.0.127.0.7.2.2.4.2.2 ",  // a trailing blank
        " 0.4.0.127.0.7.2.2.4.2.2",  // a leading blank
        "0.4.0.127.0.7.2.2.4.2.5",   // no such suite
        "0.4.0.127.0.7.2.2.3.2.1",   // chip authentication
        "0.4.0.127.0.7.2.2.4.2.2.1", // one arc too many
        "",
    };
    for (const std::string& oid : cases) {
        SCOPED_TRACE(oid);
        // The row is filled beforehand, so the check below can tell whether a failed lookup wrote
        // to it.
        PACEParameterRow row{"untouched", PACEMapping::Integrated, "", ""};
        EXPECT_EQ(LookupPACEParameters(oid, row), Status::NotFound);
        EXPECT_EQ(row.keyAgreement, "untouched");
        // Construction accepts a wrong OID without complaint. The refusal comes at each lookup as
        // an exception, while the factory further down answers with a null pointer.
        PACEParameters parameters(oid);
        EXPECT_THROW_TEXT(parameters.KeyAgreementSpec(), ZARNBase::InvalidState, "PACE - wrong OID");
        EXPECT_THROW_TEXT(parameters.CipherSpec(), ZARNBase::InvalidState, "PACE - wrong OID");
        EXPECT_THROW_TEXT(parameters.MACSpec(), ZARNBase::InvalidState, "PACE - wrong OID");
        EXPECT_EQ(MakeEphemeralParameters(oid), nullptr);
    }
    // A text too long to keep is not kept, even if it begins with a PACE OID.
    PACEParameters overlong("0.4.0.127.0.7.2.2.4.2.2" + std::string(257 - 23, '0'));
    // The OID has 23 characters and 234 zeros follow, 257 in all. Nothing of the text is kept, so
    // the lookup fails as it does for the empty text above.
    EXPECT_EQ(overlong.OIDText(), "");
    EXPECT_THROW_TEXT(overlong.KeyAgreementSpec(), ZARNBase::InvalidState, "PACE - wrong OID");
}

TEST(PACEKeyDerivation, DecryptsTheNoncesOfTheWorkedExamplesWithThePasswordKey)
{
    for (const Case& example : ReadCases("pace.txt")) {
        SCOPED_TRACE(example.Name());
        PACEParameters parameters(example.Text("protocol"));
        const ByteVector key = Of(parameters.DeriveKey(PasswordOf(example), KeyDerivationCounter::Password));
        // OpenSSL takes the key as a bare pointer and reads as many bytes as the cipher needs, so
        // a key that is too short has to stop the test before the decryption.
        ASSERT_EQ(key.size(), parameters.KeyLength());
        EXPECT_EQ(ToHex(DecryptCBC(parameters.CipherName(), key, example.Bytes("encrypted_nonce"))),
                  example.Text("nonce"));
    }
}

// Runs the whole terminal side: the mapping gives the domain, the domain gives the shared secret,
// and the secret gives two keys that differ only by the counter put into the derivation. An error
// in an earlier step therefore shows up here too.
TEST(PACEKeyDerivation, DerivesTheSessionKeysOfTheWorkedExamples)
{
    for (const Case& example : ReadCases("pace.txt")) {
        SCOPED_TRACE(example.Name());
        const std::unique_ptr<CPEphemeralParameters> parameters = DomainOf(example);
        ASSERT_EQ(MapAsTheTerminal(*parameters, example), Status::Ok);
        const ByteVector secret = SharedSecret(*parameters, example);
        PACEParameters suite(example.Text("protocol"));
        EXPECT_EQ(ToHex(Of(suite.DeriveKey(secret, KeyDerivationCounter::Encryption))), example.Text("k_enc"));
        EXPECT_EQ(ToHex(Of(suite.DeriveKey(secret, KeyDerivationCounter::MAC))), example.Text("k_mac"));
    }
}

TEST(PACEMapping, MapsTheNoncesOfTheWorkedExamples)
{
    for (const Case& example : ReadCases("pace.txt")) {
        SCOPED_TRACE(example.Name());
        const std::unique_ptr<CPEphemeralParameters> parameters = DomainOf(example);
        ASSERT_EQ(MapAsTheTerminal(*parameters, example), Status::Ok);
        EXPECT_EQ(ToHex(MappedGenerator(*parameters)), example.Text("mapped_generator"));
        EXPECT_FALSE(parameters->EncodedMappedDomain().empty());
    }
}

TEST(PACEMapping, RefusesIntegratedNoncesOfAnotherLength)
{
    // AES-192 takes a 32-byte s and a 24-byte t (ICAO Doc 9303-11, 4.4.3.3.2); nothing else.
    for (const Case& example : ReadCases("pace.txt")) {
        const std::unique_ptr<CPEphemeralParameters> parameters = DomainOf(example);
        if (parameters->Mapping() != PACEMapping::Integrated) continue;
        SCOPED_TRACE(example.Name());
        ByteVector s = example.Bytes("nonce");
        ByteVector t = example.Bytes("terminal_mapping_secret");
        ByteVector longer = s;
        longer.push_back(0);
        // The first nonce is cut by eight bytes, from 16 to 8 or from 32 to 24, and then made one
        // byte too long. After that the same is done to the second nonce.
        EXPECT_EQ(parameters->MapNonce(ByteView(s).first(s.size() - 8), t), Status::TransformationFailed);
        EXPECT_EQ(parameters->MapNonce(longer, t), Status::TransformationFailed);
        EXPECT_EQ(parameters->MapNonce(s, ByteView(t).first(t.size() - 8)), Status::TransformationFailed);
        // Either way t is eight bytes too long. Where both nonces have the same length, a t of
        // that length plus eight is made up; for AES-192 the 32-byte s takes the place of the
        // 24-byte t.
        EXPECT_EQ(parameters->MapNonce(s, s.size() == t.size() ? ByteVector(t.size() + 8) : s),
                  Status::TransformationFailed);
        EXPECT_FALSE(parameters->HasMappedDomain());
        // The right lengths still work on the same object, so the refusals above did not spoil it
        // and were due to the lengths alone.
        EXPECT_EQ(parameters->MapNonce(s, t), Status::Ok);
    }
}

TEST(PACEPseudoRandomFunction, GivesWholeNonceLengthBlocks)
{
    const ByteVector s16(16, 1), s32(32, 1);
    // The output is rounded up to whole blocks of the length of s. With 16 bytes, 40 becomes 3
    // blocks or 48, and 136 becomes 9 blocks or 144; with 32 bytes, 40 becomes 64 and 74 becomes
    // 96.
    EXPECT_EQ(PACEPseudoRandomFunction("AES-128", s16, s16, 40).size(), 48u);
    EXPECT_EQ(PACEPseudoRandomFunction("TDEA", s16, s16, 136).size(), 144u);
    EXPECT_EQ(PACEPseudoRandomFunction("AES-192", s32, ByteVector(24, 1), 40).size(), 64u);
    EXPECT_EQ(PACEPseudoRandomFunction("AES-256", s32, s32, 74).size(), 96u);
    // Lengths that do not fit the cipher and a cipher that is not known give an empty result, not
    // an exception.
    EXPECT_TRUE(PACEPseudoRandomFunction("AES-256", s16, s32, 40).empty());
    EXPECT_TRUE(PACEPseudoRandomFunction("AES-192", ByteVector(24, 1), ByteVector(24, 1), 40).empty());
    EXPECT_TRUE(PACEPseudoRandomFunction("DES", s16, s16, 40).empty());
}

TEST(PACEMapping, RefusesHostileChipValuesInTheGenericMapping)
{
    // The lambda returns the case by value, so the example stays valid after the list it was found
    // in is gone.
    const Case example = [] {
        for (const Case& each : ReadCases("pace.txt"))
            if (each.Name() == "ICAO 9303-11 G.1") return each;
        throw std::runtime_error("no G.1");
    }();
    const std::unique_ptr<CPEphemeralParameters> parameters = DomainOf(example);
    ASSERT_EQ(parameters->SetPrivateValue(example.Bytes("terminal_mapping_secret")), Status::Ok);
    ByteVector offCurve = example.Bytes("chip_mapping_key");
    // The encoded point ends with Y. Changing its lowest bit leaves an X with a Y that does not
    // belong to it, so the point is off the curve.
    offCurve.back() ^= 1;
    // A single zero byte is the standard encoding of the point at infinity.
    const ByteVector infinity = {0x00};
    for (const ByteVector& chipKey : {offCurve, infinity}) {
        EXPECT_EQ(parameters->MapNonce(example.Bytes("nonce"), chipKey), Status::TransformationFailed);
        EXPECT_FALSE(parameters->HasMappedDomain());
    }

    // With d = 1 and Y = -sG the mapped generator sG + dY is the point at infinity.
    ASSERT_EQ(parameters->SetPrivateValue(ByteVector{1}), Status::Ok);
    const ZARNBase::ECParameters domain(ZARNBase::StringToOID("Brainpool256r1"));
    const BigInteger s(example.Bytes("nonce"));
    // The order times G is infinity, so multiplying by the order minus s gives -sG without a
    // negative factor. With an order of 11 and s = 4 the point is 7G, and 4G + 7G = 11G is
    // infinity.
    const ZARNBase::SecureBuffer minusSG =
        ZARNBase::EncodeECPoint(ZARNBase::ScalarMultiply(domain.Order() - s, domain.BasePoint()));
    EXPECT_EQ(parameters->MapNonce(example.Bytes("nonce"), minusSG.Span()), Status::TransformationFailed);
    EXPECT_FALSE(parameters->HasMappedDomain());
}

// The finite-field counterpart of the test above. The chip's value y is raised to the terminal's
// private x, and the result is multiplied by g^s, so a y may be bad in itself, through the shared
// element or through the final generator.
TEST(PACEMapping, RefusesHostileChipValuesInTheGenericDHMapping)
{
    const ZARNBase::FFGroup group("MODP/BSI/1024");
    const BigInteger& p = group.P();
    const BigInteger& q = group.Q();
    const ByteVector nonce(16, 0x5A);
    const BigInteger s(nonce);
    struct HostileCase {
        const char* what;
        BigInteger x;
        BigInteger y;
    };
    // In the last case y is g^(-s/7), so y^7 cancels g^s. With q = 11 and s = 4, the inverse of 7
    // is 8 and the exponent is (11 - 4) * 8 mod 11 = 1; then y^7 = g^7, and g^4 * g^7 = g^11 = 1.
    // Reducing s by q first keeps the subtraction from going below zero.
    const HostileCase cases[] = {
        {"zero", 7, 0},
        {"p", 7, p},
        {"above p", 7, p + 2},
        {"the identity, so the shared element is the identity", 7, 1},
        {"p - 1, of order 2, so that the shared element is p - 1 for an odd key", 7, p - 1},
        {"g^(-s/x), so that the mapped generator is the identity", 7,
         ZARNBase::PowerMod(group.G(), (q - s % q) * ZARNBase::InverseMod(7, q) % q, p)},
    };
    for (const HostileCase& hostile : cases) {
        SCOPED_TRACE(hostile.what);
        // Every case gets a new object, so no state left by one refusal can cause the next.
        const std::unique_ptr<CPEphemeralParameters> parameters = MakeEphemeralParameters("0.4.0.127.0.7.2.2.4.1.2");
        ASSERT_EQ(parameters->SetDomainByName("MODP/BSI/1024"), Status::Ok);
        ASSERT_EQ(parameters->SetPrivateValue(Of(BigInteger::Encode(hostile.x))), Status::Ok);
        // The extra byte gives room for p + 2 even if the addition were to carry beyond the length
        // of p.
        const ZARNBase::SecureBuffer y = BigInteger::EncodeFixed(hostile.y, p.Bytes() + 1);
        EXPECT_EQ(parameters->MapNonce(nonce, y.Span()), Status::TransformationFailed);
        EXPECT_FALSE(parameters->HasMappedDomain());
    }
}

// One object goes through all the steps, so the order of the lines counts: each expected status
// depends on what the lines before it have or have not set.
TEST(EphemeralParameters, AnswersStepsOutOfOrderWithStatusCodes)
{
    const std::unique_ptr<CPEphemeralParameters> parameters = MakeEphemeralParameters("0.4.0.127.0.7.2.2.4.2.2");
    ASSERT_NE(parameters, nullptr);
    const ByteVector value(16, 1);
    EXPECT_EQ(parameters->SetPrivateValue(value), Status::WrongState);
    EXPECT_EQ(parameters->MapNonce(value, value), Status::WrongState);
    EXPECT_TRUE(parameters->EncodedMappedDomain().empty());
    EXPECT_EQ(parameters->SetDomainByName("NoSuchCurve"), Status::TransformationFailed);
    // A domain that could not be loaded must not leave a half-set object behind.
    EXPECT_FALSE(parameters->HasDomain());
    EXPECT_EQ(parameters->SetDomainByName(""), Status::WrongParameter);
    EXPECT_EQ(parameters->SetDomain(ByteVector{0x05, 0x00}), Status::TransformationFailed); // implicit: refused
    EXPECT_FALSE(parameters->HasDomain());
    ASSERT_EQ(parameters->SetDomainByName("Brainpool256r1"), Status::Ok);
    EXPECT_EQ(parameters->MapNonce(value, value), Status::WrongState); // no mapping private key
    EXPECT_EQ(parameters->SetPrivateValue({}), Status::WrongParameter);
    // The private key is still missing here, yet the answer is not WrongState as two lines before:
    // an empty nonce is reported ahead of the missing step.
    EXPECT_EQ(parameters->MapNonce({}, value), Status::WrongParameter);
}

TEST(EphemeralParameters, RefusesTheIntegratedMappingOnACurveWithoutAnEncoding)
{
    // The prime of secp224r1 is 1 mod 4 and 1 mod 3.
    const std::unique_ptr<CPEphemeralParameters> parameters = MakeEphemeralParameters("0.4.0.127.0.7.2.2.4.4.2");
    ASSERT_EQ(parameters->SetDomainByName("secp224r1"), Status::Ok);
    // Both nonces have the length that AES-128 asks for, so the curve is what is refused. The
    // domain itself was accepted, and the status differs from the TransformationFailed that wrong
    // lengths give.
    EXPECT_EQ(parameters->MapNonce(ByteVector(16, 1), ByteVector(16, 2)), Status::WrongParameter);
}

TEST(EphemeralParameters, ChoosesTheFamilyByTheRow)
{
    for (int protocol = 1; protocol <= 4; ++protocol) {
        const std::string oid = "0.4.0.127.0.7.2.2.4." + std::to_string(protocol) + ".2";
        const std::unique_ptr<CPEphemeralParameters> parameters = MakeEphemeralParameters(oid);
        ASSERT_NE(parameters, nullptr) << oid;
        const bool ecdh = dynamic_cast<EACEphemeralParametersECDH*>(parameters.get()) != nullptr;
        // The even arcs, 2 and 4, are the elliptic-curve protocols. The mapping follows another
        // split, with 1 and 2 generic and 3 and 4 integrated.
        EXPECT_EQ(ecdh, protocol % 2 == 0) << oid;
        EXPECT_EQ(parameters->Mapping(), protocol <= 2 ? PACEMapping::Generic : PACEMapping::Integrated) << oid;
    }
}
