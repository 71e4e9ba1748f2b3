/*
 * Has the generator make chip authentication key pairs and computes each public key again from the
 * private value with OpenSSL, as d·G for ECDH and 2^x mod p for DH. It also checks that a refused
 * Generate takes away the pair made before it.
 */
#include "Support/Host.h"

#include <gtest/gtest.h>
#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/obj_mac.h>

namespace {

// BN_num_bytes counts only significant bytes, so the result has no leading zeros, and zero gives
// an empty vector.
ByteVector BytesOf(const BIGNUM* number)
{
    ByteVector bytes(static_cast<size_t>(BN_num_bytes(number)));
    BN_bn2bin(number, bytes.data());
    return bytes;
}

/// d·G on brainpoolP256r1, uncompressed, as OpenSSL computes it.
ByteVector BrainpoolPublicPoint(const ByteVector& d)
{
    EC_GROUP* group = EC_GROUP_new_by_curve_name(NID_brainpoolP256r1);
    EC_POINT* point = EC_POINT_new(group);
    BIGNUM* scalar = BN_bin2bn(d.data(), static_cast<int>(d.size()), nullptr);
    // The scalar stands in the generator's place and the other point and factor are null, so the
    // result is d·G alone.
    EC_POINT_mul(group, point, scalar, nullptr, nullptr, nullptr);
    // One format byte and two 32-byte coordinates make 65. A failed encoding returns 0, which
    // leaves an empty vector that cannot match a real key.
    ByteVector encoded(65);
    encoded.resize(
        EC_POINT_point2oct(group, point, POINT_CONVERSION_UNCOMPRESSED, encoded.data(), encoded.size(), nullptr));
    BN_free(scalar);
    EC_POINT_free(point);
    EC_GROUP_free(group);
    return encoded;
}

/// 2^x mod the 1024-bit MODP prime of RFC 2409.
ByteVector MODP1024PublicValue(const ByteVector& x)
{
    BN_CTX* context = BN_CTX_new();
    BIGNUM* p = BN_get_rfc2409_prime_1024(nullptr);
    BIGNUM* exponent = BN_bin2bn(x.data(), static_cast<int>(x.size()), nullptr);
    BIGNUM* two = BN_new();
    BN_set_word(two, 2);
    BIGNUM* y = BN_new();
    BN_mod_exp(y, two, exponent, p, context);
    ByteVector bytes = BytesOf(y);
    BN_free(y);
    BN_free(two);
    BN_free(exponent);
    BN_free(p);
    BN_CTX_free(context);
    return bytes;
}

} // namespace

TEST(CAKeysGenerator, GivesKeyPairsWhosePublicKeysOpenSSLDerivesFromTheirPrivateValues)
{
    auto generator = Create<ICAKeysGenerator>(EntityType::CAKeysGenerator);
    ASSERT_EQ(generator->Generate(KeyParametersId::Brainpool256), Status::Ok);
    Blob d, q;
    ASSERT_EQ(generator->GetKeys(d.Out(), q.Out()), Status::Ok);
    EXPECT_EQ(q.Bytes().size(), 65u);
    EXPECT_NE(d.Bytes().front(), 0); // minimal length
    EXPECT_EQ(ToHex(q.Bytes()), ToHex(BrainpoolPublicPoint(d.Bytes())));

    // The same generator is used again, and its new pair replaces the Brainpool one.
    ASSERT_EQ(generator->Generate(KeyParametersId::MODP1024), Status::Ok);
    Blob x, y;
    // Either output may be null as long as the other is given, and the pair stays available for
    // the second call.
    ASSERT_EQ(generator->GetKeys(x.Out(), nullptr), Status::Ok);
    ASSERT_EQ(generator->GetKeys(nullptr, y.Out()), Status::Ok);
    EXPECT_EQ(ToHex(y.Bytes()), ToHex(MODP1024PublicValue(x.Bytes())));
}

TEST(CAKeysGenerator, RefusesRowsWithoutADHOrECDHDomainAndLeavesNoKeyPair)
{
    auto generator = Create<ICAKeysGenerator>(EntityType::CAKeysGenerator);
    Blob d, q;
    EXPECT_EQ(generator->GetKeys(d.Out(), q.Out()), Status::WrongState);
    // Makes a pair first, so that the WrongState after the failed Generate below shows that the
    // failure removed it.
    ASSERT_EQ(generator->Generate(KeyParametersId::Brainpool256), Status::Ok);
    EXPECT_EQ(generator->GetKeys(nullptr, nullptr), Status::WrongParameter);

    EXPECT_EQ(generator->Generate(KeyParametersId::Brainpool521), Status::TransformationFailed);
    EXPECT_EQ(generator->GetKeys(d.Out(), q.Out()), Status::WrongState);
    EXPECT_EQ(generator->Generate(KeyParametersId::RSA2048), Status::NotSupported);
    EXPECT_EQ(generator->GetKeys(d.Out(), q.Out()), Status::WrongState);
    EXPECT_EQ(generator->Generate(0x7F), Status::WrongParameter);
}
