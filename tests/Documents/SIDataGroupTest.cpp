/*
 * Builds security infos as DER, with keys made by OpenSSL, and checks what the library reads from
 * them. The helpers at the top assemble single infos, wrap them as a bare set or as data group 14,
 * and decode them into an entity. The tests then ask for the count of a kind and for an info by
 * kind and index, where the index one past the last gives EndOfList. Expected key material comes
 * from OpenSSL's own view of the same key, so the two implementations check each other. The last
 * two tests cover input and arguments that must be refused, and what an entity answers afterwards.
 */
#include "Support/DerBuilder.h"
#include "Support/Host.h"
#include "Support/OpenSSL.h"

#include <gtest/gtest.h>
#include <openssl/core_names.h>

namespace {

// Protocol, version 2 and parameter identifier 13, which the first test expects to come back with
// the name Brainpool256r1.
const ByteVector Brainpool256PACE = Sequence({ObjectIdentifier("0.4.0.127.0.7.2.2.4.2.2"), Integer(2), Integer(13)});
// Carries no key identifier; the reader is expected to report 0 for it.
const ByteVector ChipAuthentication = Sequence({ObjectIdentifier("0.4.0.127.0.7.2.2.3.2.1"), Integer(1)});
const ByteVector TerminalAuthentication = Sequence({ObjectIdentifier("0.4.0.127.0.7.2.2.2"), Integer(1)});
// The nested sequence holds the file identifier 01 1C, read back as 0x011C, and then the short
// one, 1C.
const ByteVector TerminalAuthenticationWithFile =
    Sequence({ObjectIdentifier("0.4.0.127.0.7.2.2.2"), Integer(2),
              Sequence({OctetString(ByteVector{0x01, 0x1C}), OctetString(ByteVector{0x1C})})});

// 0x31 is the DER tag of a SET. The tests index infos of one kind in the order in which they are
// passed here.
ByteVector SecurityInfos(std::initializer_list<ByteVector> infos)
{
    return Tlv(0x31, infos);
}

/// Data group 14 (ICAO Doc 9303-10, 4.7.14).
ByteVector DataGroup14(std::initializer_list<ByteVector> infos)
{
    // The same set inside the data group's own tag; the entity is expected to decode either form.
    return Tlv(0x6E, SecurityInfos(infos));
}

Handle<ISIDataGroup> DecodedInfos(ByteView bytes)
{
    auto entity = Create<ISIDataGroup>(EntityType::SIDataGroup);
    Require(entity->Decode(In(bytes)));
    return entity;
}

uint32_t CountOf(ISIDataGroup& entity, uint32_t kind)
{
    // A value that no test expects as a count, so a call that wrote nothing would show.
    uint32_t count = 77;
    EXPECT_EQ(entity.GetCount(kind, &count), Status::Ok);
    return count;
}

// One chip key in the forms the tests need: info goes into the encoded set, publicKey is what
// should come out again, and key lets the domain be read from OpenSSL. Keys that must be refused
// leave publicKey empty, as nothing is to come out.
struct ChipKey {
    ByteVector info;      ///< The SubjectPublicKeyInfo.
    ByteVector publicKey; ///< What chip authentication takes.
    OpenSSL::Ptr<EVP_PKEY> key;
};

// The public key returned is the uncompressed point, while info holds the point in the format
// asked for. With "compressed" on a 256-bit curve, info carries 33 bytes of point and publicKey
// has 65, so a reader has to expand the point to match.
ChipKey ECChipKey(const char* curve, const char* pointFormat)
{
    auto key = OpenSSL::Own(EVP_EC_gen(curve));
    // Room to spare for the curve used here; size receives the real length, to which the buffer is
    // then cut.
    ByteVector point(200);
    size_t size = 0;
    OpenSSL::Check(EVP_PKEY_get_octet_string_param(key.get(), OSSL_PKEY_PARAM_ENCODED_PUBLIC_KEY, point.data(),
                                                   point.size(), &size));
    point.resize(size);
    // Set only after the point was read: the format belongs to the key and would otherwise change
    // the point as well as info.
    OpenSSL::Check(EVP_PKEY_set_utf8_string_param(key.get(), OSSL_PKEY_PARAM_EC_POINT_CONVERSION_FORMAT, pointFormat));
    ByteVector info = OpenSSL::Encode(i2d_PUBKEY, key.get());
    return {std::move(info), std::move(point), std::move(key)};
}

/// A DH key with X9.42 domain parameters (RFC 3279, 2.3.3), on a group of RFC 5114.
ChipKey DHChipKey()
{
    // "DHX" is OpenSSL's name for X9.42 keys, whose parameters include q. DHDomain reads q, which
    // the plain "DH" encoding does not carry.
    auto context = OpenSSL::Own(EVP_PKEY_CTX_new_from_name(nullptr, "DHX", nullptr));
    OpenSSL::Check(EVP_PKEY_keygen_init(context.get()));
    // An array and not a literal, as the OSSL_PARAM constructor takes a pointer to non-const
    // characters. The size 0 passed with it makes OpenSSL measure the string.
    char group[] = "dh_2048_224";
    const OSSL_PARAM parameters[] = {OSSL_PARAM_construct_utf8_string(OSSL_PKEY_PARAM_GROUP_NAME, group, 0),
                                     OSSL_PARAM_construct_end()};
    // The group has to be set between the keygen initialisation and the generation, which works on
    // the parameters then in the context.
    OpenSSL::Check(EVP_PKEY_CTX_set_params(context.get(), parameters));
    EVP_PKEY* generated = nullptr;
    OpenSSL::Check(EVP_PKEY_generate(context.get(), &generated));
    OpenSSL::Ptr<EVP_PKEY> key(generated);
    // Starting from null makes OpenSSL allocate the number; the caller owns it, and owned frees it
    // on return.
    BIGNUM* y = nullptr;
    OpenSSL::Check(EVP_PKEY_get_bn_param(key.get(), OSSL_PKEY_PARAM_PUB_KEY, &y));
    const OpenSSL::Ptr<BIGNUM> owned(y);
    ByteVector info = OpenSSL::Encode(i2d_PUBKEY, key.get());
    return {std::move(info), OpenSSL::BytesOf(y), std::move(key)};
}

// A DER INTEGER is signed, so a leading zero byte goes before a value whose top bit is set: 0x80
// becomes 02 02 00 80, while 0x7F stays 02 01 7F. Zero has no bytes of its own and gets the same
// byte, giving 02 01 00.
ByteVector UnsignedInteger(const BIGNUM* value)
{
    ByteVector bytes = OpenSSL::BytesOf(value);
    if (bytes.empty() || bytes.front() & 0x80) bytes.insert(bytes.begin(), 0);
    return Tlv(0x02, bytes);
}

// The order p, g, q is that of X9.42 domain parameters. It matters because the test compares the
// whole encoding byte for byte.
ByteVector DHDomain(const EVP_PKEY* key)
{
    ByteVector items;
    for (const char* name : {OSSL_PKEY_PARAM_FFC_P, OSSL_PKEY_PARAM_FFC_G, OSSL_PKEY_PARAM_FFC_Q}) {
        BIGNUM* value = nullptr;
        OpenSSL::Check(EVP_PKEY_get_bn_param(key, name, &value));
        // Frees each number at the end of its turn, after its bytes were copied into item.
        const OpenSSL::Ptr<BIGNUM> owned(value);
        const ByteVector item = UnsignedInteger(value);
        items.insert(items.end(), item.begin(), item.end());
    }
    return Tlv(0x30, items);
}

// Places a complete SubjectPublicKeyInfo between the protocol and the key identifier, so a test
// can put any key there, also one that must be refused.
ByteVector ChipKeyInfo(const ChipKey& key, uint32_t keyID)
{
    return Sequence({ObjectIdentifier("0.4.0.127.0.7.2.2.1.2"), key.info, Integer(keyID)});
}

} // namespace

TEST(SIDataGroup, ReadsThePACEInfoOfCardAccess)
{
    auto entity = DecodedInfos(SecurityInfos({Brainpool256PACE}));
    EXPECT_EQ(CountOf(*entity, SecurityInfoKind::PACE), 1U);
    EXPECT_EQ(CountOf(*entity, SecurityInfoKind::ChipAuthenticationPublicKey), 0U);
    char protocol[257] = {};
    char name[257] = {};
    int32_t version = 0;
    int32_t parameterID = 0;
    ASSERT_EQ(entity->GetPACEInfo(0, protocol, &version, &parameterID, name), Status::Ok);
    EXPECT_STREQ(protocol, "0.4.0.127.0.7.2.2.4.2.2");
    EXPECT_EQ(version, 2);
    EXPECT_EQ(parameterID, 13);
    EXPECT_STREQ(name, "Brainpool256r1");
    EXPECT_EQ(entity->GetPACEInfo(1, protocol, &version, &parameterID, name), Status::EndOfList);
    // The parameter identifier and the name may be left out by passing null; the protocol buffer
    // may not.
    EXPECT_EQ(entity->GetPACEInfo(0, protocol, &version, nullptr, nullptr), Status::Ok);
    EXPECT_EQ(entity->GetPACEInfo(0, nullptr, &version, nullptr, nullptr), Status::WrongParameter);

    // No identifier: -1 and no name. One outside the standardised table: NotSupported, with the rest written.
    entity = DecodedInfos(SecurityInfos({Sequence({ObjectIdentifier("0.4.0.127.0.7.2.2.4.1.1"), Integer(2)})}));
    ASSERT_EQ(entity->GetPACEInfo(0, protocol, &version, &parameterID, name), Status::Ok);
    EXPECT_EQ(parameterID, -1);
    EXPECT_STREQ(name, "");
    entity =
        DecodedInfos(SecurityInfos({Sequence({ObjectIdentifier("0.4.0.127.0.7.2.2.4.1.1"), Integer(2), Integer(1)})}));
    // Cleared from the -1 before, so the 1 found after NotSupported must have been written by that
    // call.
    parameterID = 0;
    EXPECT_EQ(entity->GetPACEInfo(0, protocol, &version, &parameterID, name), Status::NotSupported);
    EXPECT_EQ(parameterID, 1);
    EXPECT_STREQ(protocol, "0.4.0.127.0.7.2.2.4.1.1");
}

// Reads the same four infos from both wrappings. Each kind has its own index starting at 0,
// whatever stands between its infos in the set.
TEST(SIDataGroup, ReadsEachInfoOfDataGroup14ByItsOwnFields)
{
    // Compressed in the info, so the uncompressed point expected below cannot be a plain copy of
    // the input bytes.
    const ChipKey ecKey = ECChipKey("brainpoolP256r1", "compressed");
    // The terminal authentication info without a file comes first: the second's file is its own.
    for (const ByteVector& bytes : {DataGroup14({ChipKeyInfo(ecKey, 7), ChipAuthentication, TerminalAuthentication,
                                                 TerminalAuthenticationWithFile}),
                                    SecurityInfos({ChipKeyInfo(ecKey, 7), ChipAuthentication, TerminalAuthentication,
                                                   TerminalAuthenticationWithFile})}) {
        auto entity = DecodedInfos(bytes);
        EXPECT_EQ(CountOf(*entity, SecurityInfoKind::ChipAuthenticationPublicKey), 1U);
        EXPECT_EQ(CountOf(*entity, SecurityInfoKind::ChipAuthentication), 1U);
        EXPECT_EQ(CountOf(*entity, SecurityInfoKind::TerminalAuthentication), 2U);
        EXPECT_EQ(CountOf(*entity, SecurityInfoKind::PACE), 0U);

        char protocol[257] = {};
        int32_t version = 0;
        // Neither 0 nor a possible identifier here, so the 0 expected for an absent field must
        // have been written. This differs from PACE, where an absent parameter identifier is -1.
        int32_t keyID = -5;
        ASSERT_EQ(entity->GetChipAuthenticationInfo(0, protocol, &version, &keyID), Status::Ok);
        EXPECT_STREQ(protocol, "0.4.0.127.0.7.2.2.3.2.1");
        EXPECT_EQ(version, 1);
        EXPECT_EQ(keyID, 0);

        int32_t fileID = -5;
        int32_t shortFileID = -5;
        ASSERT_EQ(entity->GetTerminalAuthenticationInfo(0, protocol, &version, &fileID, &shortFileID), Status::Ok);
        EXPECT_EQ(version, 1);
        EXPECT_EQ(fileID, 0);
        EXPECT_EQ(shortFileID, 0);
        // The same variables are used again, so the file identifiers must change from 0 to the
        // second info's values.
        ASSERT_EQ(entity->GetTerminalAuthenticationInfo(1, protocol, &version, &fileID, &shortFileID), Status::Ok);
        EXPECT_EQ(version, 2);
        EXPECT_EQ(fileID, 0x011C);
        EXPECT_EQ(shortFileID, 0x1C);
        EXPECT_EQ(entity->GetTerminalAuthenticationInfo(2, protocol, &version, &fileID, &shortFileID),
                  Status::EndOfList);

        // The point uncompressed, the curve explicit although the key names it.
        Blob publicKey, domain;
        ASSERT_EQ(entity->GetChipAuthenticationPublicKey(0, protocol, publicKey.Out(), domain.Out(), &keyID),
                  Status::Ok);
        EXPECT_STREQ(protocol, "0.4.0.127.0.7.2.2.1.2");
        EXPECT_EQ(keyID, 7);
        EXPECT_EQ(publicKey.Hex(), ToHex(ecKey.publicKey));
        // 0x30 is a SEQUENCE, the form of explicit parameters; a curve given by name would start
        // with the object identifier tag 0x06.
        ASSERT_EQ(domain.Bytes().at(0), 0x30);
        // The copy must outlive the decoding, because in points into it and is moved forward by
        // OpenSSL.
        const ByteVector domainBytes = domain.Bytes();
        const uint8_t* in = domainBytes.data();
        const OpenSSL::Ptr<EC_GROUP> group(d2i_ECPKParameters(nullptr, &in, static_cast<long>(domainBytes.size())));
        ASSERT_NE(group, nullptr);
        const OpenSSL::Ptr<EC_GROUP> named(EC_GROUP_new_by_curve_name(NID_brainpoolP256r1));
        // EC_GROUP_cmp returns 0 for equal groups, so the explicit parameters must describe the
        // very curve the key named.
        EXPECT_EQ(EC_GROUP_cmp(group.get(), named.get(), nullptr), 0);
    }
}

// For DH the public key is y as plain big-endian bytes, without the INTEGER tag, and the domain is
// the sequence that DHDomain builds from OpenSSL's values.
TEST(SIDataGroup, HandsOutADHChipKeyWithItsGroup)
{
    const ChipKey dhKey = DHChipKey();
    auto entity = DecodedInfos(SecurityInfos({ChipKeyInfo(dhKey, 1)}));
    char protocol[257] = {};
    Blob publicKey, domain;
    int32_t keyID = 0;
    ASSERT_EQ(entity->GetChipAuthenticationPublicKey(0, protocol, publicKey.Out(), domain.Out(), &keyID), Status::Ok);
    EXPECT_EQ(publicKey.Hex(), ToHex(dhKey.publicKey));
    EXPECT_EQ(domain.Hex(), ToHex(DHDomain(dhKey.key.get())));
    EXPECT_EQ(keyID, 1);
    EXPECT_EQ(entity->GetChipAuthenticationPublicKey(1, protocol, publicKey.Out(), domain.Out(), &keyID),
              Status::EndOfList);
}

TEST(SIDataGroup, RefusesWhatItCannotReadAndAnswersNothingThen)
{
    auto entity = Create<ISIDataGroup>(EntityType::SIDataGroup);
    uint32_t count = 77;
    char protocol[257] = {};
    int32_t version = 0;
    int32_t keyID = 0;
    // Before a successful Decode the count answers WrongState, while the getter of a single info
    // answers WrongFormat.
    EXPECT_EQ(entity->GetCount(SecurityInfoKind::PACE, &count), Status::WrongState);
    EXPECT_EQ(entity->GetChipAuthenticationInfo(0, protocol, &version, &keyID), Status::WrongFormat);
    EXPECT_EQ(entity->Decode(nullptr), Status::WrongParameter);
    EXPECT_EQ(entity->Decode(In(ByteVector{})), Status::WrongParameter);

    // A PACE domain parameter info (BSI TR-03110-3, A.1.1.1) fails the whole set.
    const ByteVector domainInfo = Sequence(
        {ObjectIdentifier("0.4.0.127.0.7.2.2.4.2"), Sequence({ObjectIdentifier("0.4.0.127.0.7.1.2"), Integer(13)})});
    // The successful decode comes first so that the failing one has something to drop: afterwards
    // not even the earlier PACE info may be counted.
    ASSERT_EQ(entity->Decode(In(SecurityInfos({Brainpool256PACE}))), Status::Ok);
    EXPECT_EQ(entity->Decode(In(SecurityInfos({Brainpool256PACE, domainInfo}))), Status::WrongFormat);
    EXPECT_EQ(entity->GetCount(SecurityInfoKind::PACE, &count), Status::WrongState);

    const ByteVector whole = DataGroup14({Brainpool256PACE, ChipAuthentication});
    // Tries every proper prefix of the encoding. It starts at 1 because empty input counts as a
    // wrong parameter, not a wrong format.
    for (size_t size = 1; size < whole.size(); ++size)
        EXPECT_EQ(entity->Decode(In(ByteView(whole).first(size))), Status::WrongFormat) << size;

    // Unknown kinds, and after Clear nothing.
    ASSERT_EQ(entity->Decode(In(whole)), Status::Ok);
    for (const uint32_t kind : {0U, 5U}) EXPECT_EQ(entity->GetCount(kind, &count), Status::WrongParameter);
    // Still the initial value: none of the refused calls above wrote to count.
    EXPECT_EQ(count, 77U);
    EXPECT_EQ(entity->GetCount(SecurityInfoKind::PACE, nullptr), Status::WrongParameter);
    entity->Clear();
    EXPECT_EQ(entity->GetCount(SecurityInfoKind::PACE, &count), Status::WrongState);
}

TEST(SIDataGroup, RefusesAProtocolTooLongForTheHostsBufferAndAKeyItCannotUse)
{
    // The buffer takes 256 characters and a terminator. Starting from 19 characters, each round
    // adds 11, so the loop stops after 22 rounds at 261. The prefix is kept so that the info still
    // counts as chip authentication.
    std::string longOID = "0.4.0.127.0.7.2.2.3";
    while (longOID.size() <= 256) longOID += ".4294967295";
    char protocol[257] = {};
    int32_t version = 0;
    int32_t keyID = 0;
    auto entity = DecodedInfos(SecurityInfos({Sequence({ObjectIdentifier(longOID), Integer(1)})}));
    EXPECT_EQ(entity->GetChipAuthenticationInfo(0, protocol, &version, &keyID), Status::FieldTooLong);

    // An RSA key is no key for chip authentication.
    auto rsa = OpenSSL::Own(EVP_RSA_gen(1024));
    // The initialisers run from left to right, so the key is encoded before its ownership moves
    // away.
    const ChipKey rsaKey{OpenSSL::Encode(i2d_PUBKEY, rsa.get()), {}, std::move(rsa)};
    entity = DecodedInfos(SecurityInfos({ChipKeyInfo(rsaKey, 1)}));
    Blob publicKey, domain;
    EXPECT_EQ(entity->GetChipAuthenticationPublicKey(0, protocol, publicKey.Out(), domain.Out(), &keyID),
              Status::WrongFormat);
    EXPECT_EQ(publicKey.Bytes().size(), 0U);

    // Nor is a DH key whose y is 0, which has no bytes in the form that chip authentication takes: that is no
    // public value (NIST SP 800-56A, 5.6.2.3.1, asks for 2 to p - 2), and no key of length 0 is handed out for it.
    const ChipKey dhKey = DHChipKey();
    // Keeps the algorithm and domain of a good key and replaces the key bits alone: 00 for no
    // unused bits, then 02 01 00, the INTEGER 0.
    const ChipKey zero{WithLastItem(dhKey.info, Tlv(0x03, FromHex("00020100"))), {}, nullptr};
    entity = DecodedInfos(SecurityInfos({ChipKeyInfo(zero, 1)}));
    EXPECT_EQ(entity->GetChipAuthenticationPublicKey(0, protocol, publicKey.Out(), domain.Out(), &keyID),
              Status::WrongFormat);
    EXPECT_EQ(publicKey.Bytes().size(), 0U);
    EXPECT_EQ(domain.Bytes().size(), 0U);

    // Nor is a key of an algorithm that has a name but no key, such as SHA-256, which a false chip can send.
    const ChipKey named{
        Sequence({Sequence({ObjectIdentifier("2.16.840.1.101.3.4.2.1")}), Tlv(0x03, FromHex("0001"))}), {}, nullptr};
    // The info itself decodes, with a well-formed algorithm and bit string; the refusal comes only
    // when the key is asked for.
    entity = DecodedInfos(SecurityInfos({ChipKeyInfo(named, 1)}));
    EXPECT_EQ(entity->GetChipAuthenticationPublicKey(0, protocol, publicKey.Out(), domain.Out(), &keyID),
              Status::WrongFormat);
    EXPECT_EQ(publicKey.Bytes().size(), 0U);
}
