#include "Support/Cases.h"
#include "Support/DerBuilder.h"
#include "Support/Host.h"
#include "Support/OpenSSL.h"

#include <gtest/gtest.h>
#include <openssl/asn1.h>
#include <openssl/asn1t.h>
#include <openssl/ec.h>

namespace {

constexpr const char* IntegratedMapping = "0.4.0.127.0.7.2.2.4.4.2";  // PACE, ECDH, AES-128
constexpr const char* ChipAuthentication = "0.4.0.127.0.7.2.2.3.2.2"; // CA, ECDH, AES-128

ByteVector IntegerOf(const BIGNUM* value)
{
    ByteVector bytes = OpenSSL::BytesOf(value);
    if (bytes.empty() || (bytes.front() & 0x80) != 0) bytes.insert(bytes.begin(), 0);
    return Tlv(0x02, bytes);
}

/// The numbers of an explicit domain, which a test may change before it writes them.
struct ExplicitCurve {
    explicit ExplicitCurve(const char* name)
    {
        const OpenSSL::Ptr<EC_GROUP> group = OpenSSL::Own(EC_GROUP_new_by_curve_name(OBJ_sn2nid(name)));
        OpenSSL::Check(EC_GROUP_get_curve(group.get(), p.get(), a.get(), b.get(), nullptr));
        const EC_POINT* g = EC_GROUP_get0_generator(group.get());
        generator.resize(EC_POINT_point2oct(group.get(), g, POINT_CONVERSION_UNCOMPRESSED, nullptr, 0, nullptr));
        EC_POINT_point2oct(group.get(), g, POINT_CONVERSION_UNCOMPRESSED, generator.data(), generator.size(), nullptr);
        BN_copy(order.get(), EC_GROUP_get0_order(group.get()));
        BN_copy(cofactor.get(), EC_GROUP_get0_cofactor(group.get()));
    }

    /// From numbers in hexadecimal.
    ExplicitCurve(const char* prime, const char* coefficientA, const char* coefficientB, const char* x, const char* y,
                  const char* n, const char* h)
    {
        for (auto [number, text] :
             {std::pair{&p, prime}, {&a, coefficientA}, {&b, coefficientB}, {&order, n}, {&cofactor, h}}) {
            BIGNUM* value = number->release();
            OpenSSL::Check(BN_hex2bn(&value, text));
            number->reset(value);
        }
        const size_t length = static_cast<size_t>(BN_num_bytes(p.get()));
        generator = Join({{0x04}, FromHex(x), FromHex(y)});
        OpenSSL::Check(generator.size() == 1 + 2 * length);
    }

    /// SEC 1 ECParameters as a document writes them, with the cofactor.
    ByteVector Encoding() const
    {
        const size_t length = static_cast<size_t>(BN_num_bytes(p.get()));
        return Sequence(
            {Integer(1), Sequence({ObjectIdentifier("1.2.840.10045.1.1"), IntegerOf(p.get())}),
             Sequence({OctetString(OpenSSL::BytesOf(a.get(), length)), OctetString(OpenSSL::BytesOf(b.get(), length))}),
             OctetString(generator), IntegerOf(order.get()), IntegerOf(cofactor.get())});
    }

    OpenSSL::Ptr<BIGNUM> p = OpenSSL::Own(BN_new()), a = OpenSSL::Own(BN_new()), b = OpenSSL::Own(BN_new());
    ByteVector generator;
    OpenSSL::Ptr<BIGNUM> order = OpenSSL::Own(BN_new()), cofactor = OpenSSL::Own(BN_new());
};

/// Every curve that the library names, as OpenSSL names it.
constexpr const char* CurveNames[] = {
    "secp112r1",       "secp112r2",       "secp128r1",       "secp128r2",       "secp160k1",       "secp160r1",
    "secp160r2",       "secp192k1",       "prime192v1",      "secp224k1",       "secp224r1",       "secp256k1",
    "prime256v1",      "secp384r1",       "secp521r1",       "brainpoolP160r1", "brainpoolP192r1", "brainpoolP224r1",
    "brainpoolP256r1", "brainpoolP320r1", "brainpoolP384r1", "brainpoolP512r1", "prime192v2",      "prime192v3",
    "prime239v1",      "prime239v2",      "prime239v3"};

/// The status of loading a domain into PACE and into chip authentication, each on an entity of its own.
std::pair<StatusCode, StatusCode> Load(const ByteVector& domain, const char* pace = IntegratedMapping,
                                       const char* chipAuthentication = ChipAuthentication)
{
    auto parameters = Create<IEACEphemeralParameters>(EntityType::EACEphemeralParameters);
    Require(parameters->SetParameters(pace));
    auto keys = Create<IEACEphemeralKeys>(EntityType::EACEphemeralKeys);
    Require(keys->SetParameters(chipAuthentication));
    return {parameters->SetDomain(In(domain)), keys->SetDomain(In(domain))};
}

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

/// Parameters on the example's protocol and named domain.
Handle<IEACEphemeralParameters> ParametersOf(const Case& example)
{
    auto parameters = Create<IEACEphemeralParameters>(EntityType::EACEphemeralParameters);
    Require(parameters->SetParameters(example.Text("protocol").c_str()));
    Require(parameters->SetDomainByName(example.Text("domain").c_str()));
    return parameters;
}

/// A generator that holds the example's password, nonce and terminal's mapping key, ready to map.
Handle<IPACEKeysGenerator> ReadyToMap(const Case& example)
{
    auto generator = Create<IPACEKeysGenerator>(EntityType::PACEKeysGenerator);
    Require(generator->SetPassword(example.Text("protocol").c_str(), example.Text("domain").c_str(),
                                   example.Text("password").c_str(), example.Number("password_type")));
    Require(generator->DecryptNonce(In(example.Bytes("encrypted_nonce"))));
    Require(generator->SetMappingKey(In(example.Bytes("terminal_mapping_secret"))));
    return generator;
}

/// The generic mapping takes the chip's mapping key; the integrated mapping has none.
StatusCode MapNonce(IPACEKeysGenerator* generator, const Case& example)
{
    if (!example.Has("chip_mapping_key")) return generator->MapNonce(nullptr);
    const ByteVector chipKey = example.Bytes("chip_mapping_key");
    return generator->MapNonce(In(chipKey));
}

} // namespace

TEST(PACEMapping, MapsTheNoncesOfTheWorkedExamplesForAHost)
{
    for (const Case& example : ReadCases("pace.txt")) {
        SCOPED_TRACE(example.Name());
        const auto parameters = ParametersOf(example);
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
    const auto parameters = ParametersOf(example);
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
        const auto generator = ReadyToMap(example);
        ASSERT_EQ(MapNonce(generator, example), Status::Ok);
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
        const auto generator = ReadyToMap(example);
        // A domain mapped elsewhere replaces the mapping's result, not the terminal's mapping data.
        const ByteVector given = ToBytes("\x30\x03\x02\x01\x05");
        ASSERT_EQ(generator->SetMappedDomain(In(given)), Status::Ok);
        Blob mapped;
        ASSERT_EQ(generator->GetMappedDomain(mapped.Out()), Status::Ok);
        EXPECT_EQ(mapped.Hex(), ToHex(given));
        ASSERT_EQ(MapNonce(generator, example), Status::Ok);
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

TEST(PACEMapping, RefusesAnExplicitDomainThatIsNoGroupOfLargePrimeOrder)
{
    // With n = 2 every key is 1: a chip that knows no password would pass the integrated mapping and know the keys.
    using Change = void (*)(ExplicitCurve&);
    const struct {
        const char* name;
        Change change;
    } cases[] = {
        {"order 2", [](ExplicitCurve& c) { BN_set_word(c.order.get(), 2); }},
        {"order 65537", [](ExplicitCurve& c) { BN_set_word(c.order.get(), 65537); }},
        {"order n + 2", [](ExplicitCurve& c) { BN_add_word(c.order.get(), 2); }},
        {"order 3n", [](ExplicitCurve& c) { BN_mul_word(c.order.get(), 3); }},
        {"a prime order that is not the generator's",
         [](ExplicitCurve& c) {
             do {
                 BN_add_word(c.order.get(), 2);
             } while (BN_check_prime(c.order.get(), nullptr, nullptr) != 1);
         }},
        {"an order of 4096 bytes", [](ExplicitCurve& c) { BN_lshift(c.order.get(), c.order.get(), 8 * 4096); }},
        {"cofactor 2", [](ExplicitCurve& c) { BN_set_word(c.cofactor.get(), 2); }},
        {"cofactor 0", [](ExplicitCurve& c) { BN_zero(c.cofactor.get()); }},
        {"base point at infinity", [](ExplicitCurve& c) { c.generator = {0x00}; }},
        {"base point off the curve", [](ExplicitCurve& c) { c.generator.back() ^= 0x01; }},
        // y^2 = x^3, whose points other than (0, 0) add as the integers modulo p do: (1, 1) has the prime order p.
        {"singular curve",
         [](ExplicitCurve& c) {
             BN_zero(c.a.get());
             BN_zero(c.b.get());
             ByteVector one(static_cast<size_t>(BN_num_bytes(c.p.get())), 0);
             one.back() = 1;
             c.generator = {0x04};
             for (int coordinate = 0; coordinate < 2; ++coordinate)
                 c.generator.insert(c.generator.end(), one.begin(), one.end());
             BN_copy(c.order.get(), c.p.get());
         }},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        ExplicitCurve curve("brainpoolP256r1");
        example.change(curve);
        EXPECT_EQ(Load(curve.Encoding()), std::make_pair(Status::TransformationFailed, Status::TransformationFailed));
    }
}

TEST(PACEMapping, TakesEveryNamedCurveInTheExplicitFormsOfDocuments)
{
    for (const char* name : CurveNames) {
        SCOPED_TRACE(name);
        const ExplicitCurve curve(name);
        EXPECT_EQ(Load(curve.Encoding()), std::make_pair(Status::Ok, Status::Ok));
        // OpenSSL adds the seed of the curve where there is one.
        const OpenSSL::Ptr<EC_GROUP> group = OpenSSL::Own(EC_GROUP_new_by_curve_name(OBJ_sn2nid(name)));
        EC_GROUP_set_asn1_flag(group.get(), OPENSSL_EC_EXPLICIT_CURVE);
        EXPECT_EQ(Load(OpenSSL::Encode(i2d_ECPKParameters, group.get())), std::make_pair(Status::Ok, Status::Ok));
    }
}

TEST(PACEMapping, RefusesAFiniteFieldGroupLargerThanTheLargestNamedOne)
{
    // Each step on a prime of 16,384 bits would take seconds.
    const OpenSSL::Ptr<BIGNUM> named = OpenSSL::Own(BN_get_rfc3526_prime_8192(nullptr));
    const OpenSSL::Ptr<BIGNUM> larger = OpenSSL::Own(BN_new());
    BN_set_bit(larger.get(), 16383);
    BN_set_bit(larger.get(), 0);
    const OpenSSL::Ptr<BIGNUM> two = OpenSSL::Own(BN_new());
    BN_set_word(two.get(), 2);
    const auto domain = [&](const BIGNUM* p) { return Sequence({IntegerOf(p), IntegerOf(two.get())}); };
    const char* pace = "0.4.0.127.0.7.2.2.4.1.2";               // DH, generic mapping, AES-128
    const char* chipAuthentication = "0.4.0.127.0.7.2.2.3.1.2"; // DH, AES-128
    EXPECT_EQ(Load(domain(named.get()), pace, chipAuthentication), std::make_pair(Status::Ok, Status::Ok));
    EXPECT_EQ(Load(domain(larger.get()), pace, chipAuthentication),
              std::make_pair(Status::TransformationFailed, Status::TransformationFailed));
}

TEST(PACEMapping, RefusesAGroupOfPrimeOrderWhoseDiscreteLogarithmIsEasy)
{
    // Each is a group of prime order n, as OpenSSL confirms, in which a chip would still find the terminal's key and
    // so could test passwords offline: with n = p by Smart's attack; with n dividing p + 1 by the pairing of Menezes,
    // Okamoto and Vanstone, which moves the logarithm into a field of 512 bits; and by brute force on a field far
    // smaller than that of any standard curve. SEC 1, 3.1.1.2.1 refuses the first two.
    const struct {
        const char* name;
        ExplicitCurve curve;
    } cases[] = {
        {"anomalous, y^2 = x^3 + 3",
         {"9244e3726d1720f56fd21ccdc3610c6c3e3cf0629962f480f3a1c8bcf35114df", "0", "3",
          "4804ef24cc5994d07c17d84637db29829fc6245573dda73245552a83319f69e3",
          "35b10269a8b7109b70cfc72e1fea3cdc92de332535744dd65cd89b3bd26435ea",
          "9244e3726d1720f56fd21ccdc3610c6c3e3cf0629962f480f3a1c8bcf35114df", "1"}},
        {"supersingular, y^2 = x^3 + x with p = 4n - 1",
         {"d108756c2fe3da3ea24dd6a15cb0045ae30b59f49ae519d02599b8fa19bdb9eb", "1", "0",
          "946e86a43ea9a6cc887babd531c34652fed82e85dc5abc43b42d7adf3e7c9482",
          "2956099eb9fc5d4511aa2276821145e9bf5e7546deb3e0d0eedee113bae8fdae",
          "34421d5b0bf8f68fa89375a8572c0116b8c2d67d26b9467409666e3e866f6e7b", "4"}},
        {"a field of 17 bits", {"1ea63", "1e600", "17fe5", "01b094", "00a17d", "1eb5f", "1"}},
    };
    const OpenSSL::Ptr<BN_CTX> context = OpenSSL::Own(BN_CTX_new());
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        const ExplicitCurve& c = example.curve;
        const OpenSSL::Ptr<EC_GROUP> group =
            OpenSSL::Own(EC_GROUP_new_curve_GFp(c.p.get(), c.a.get(), c.b.get(), context.get()));
        const OpenSSL::Ptr<EC_POINT> g = OpenSSL::Own(EC_POINT_new(group.get()));
        OpenSSL::Check(EC_POINT_oct2point(group.get(), g.get(), c.generator.data(), c.generator.size(), context.get()));
        const OpenSSL::Ptr<EC_POINT> multiple = OpenSSL::Own(EC_POINT_new(group.get()));
        OpenSSL::Check(EC_POINT_mul(group.get(), multiple.get(), nullptr, g.get(), c.order.get(), context.get()));
        ASSERT_EQ(EC_POINT_is_at_infinity(group.get(), multiple.get()), 1);
        ASSERT_EQ(BN_check_prime(c.p.get(), context.get(), nullptr), 1);
        ASSERT_EQ(BN_check_prime(c.order.get(), context.get(), nullptr), 1);
        EXPECT_EQ(Load(c.Encoding()), std::make_pair(Status::TransformationFailed, Status::TransformationFailed));
    }
}
