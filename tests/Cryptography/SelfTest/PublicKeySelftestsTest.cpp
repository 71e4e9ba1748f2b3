/*
 * Recomputes the known answers of the public-key self-tests with OpenSSL, then runs the self-tests
 * themselves. RSA signatures are put to OpenSSL's verifier; DSA and ECDSA signatures are worked
 * out again from the private key and the nonce; the DH and ECDH results are derived anew from the
 * peer's value. The last test spoils one field of a vector at a time and expects a failure that
 * names the algorithm. So a wrong table entry shows up apart from a wrong implementation.
 */
#include "Cryptography/SelfTest/PublicKeySelftests.h"

#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Algorithms/SCANName.h"
#include "Common/Runtime/LibraryState.h"
#include "Support/OpenSSL.h"
#include "Support/Throws.h"

#include <openssl/core_names.h>
#include <openssl/kdf.h>

using namespace ZARNBase;

namespace {

using Number = OpenSSL::Ptr<BIGNUM>;

Number FromHexText(std::string_view hex)
{
    return OpenSSL::Number(FromHex(hex));
}

/// The hash that an encoding such as "EMSA1(SHA-256)" names.
std::string HashOf(std::string_view encoding)
{
    return SCANName(encoding).Arg(0);
}

/// The leftmost bits of the digest of the message, as many as the order has (FIPS 186-4, 4.6 and 6.4).
Number DigestAsInteger(std::string_view encoding, std::string_view message, const BIGNUM* order)
{
    const ByteVector digest = OpenSSL::Digest(HashOf(encoding), ToBytes(message));
    Number e = OpenSSL::Number(digest);
    // Counts the whole digest, not the bits of e, since zeros at the front of the digest belong to
    // it. A 256-bit digest under a 224-bit order is shifted by 32; a 160-bit one under a 192-bit
    // order gives -32 and stays as it is.
    const int excess = static_cast<int>(8 * digest.size()) - BN_num_bits(order);
    if (excess > 0) OpenSSL::Check(BN_rshift(e.get(), e.get(), excess));
    return e;
}

/// s = k^-1 (e + x r) mod q, as r || s, each as long as q.
std::string SignatureFrom(const BIGNUM* r, const BIGNUM* k, const BIGNUM* e, const BIGNUM* x, const BIGNUM* q)
{
    const OpenSSL::Ptr<BN_CTX> context = OpenSSL::Own(BN_CTX_new());
    const Number s = OpenSSL::Own(BN_new());
    // Given no place for the result, BN_mod_inverse allocates one, which Own takes over. The
    // inverse exists for any k from 1 to q - 1, as q is prime.
    const Number kInverse = OpenSSL::Own(BN_mod_inverse(nullptr, k, q, context.get()));
    OpenSSL::Check(BN_mod_mul(s.get(), x, r, q, context.get()));
    // e has been cut to the length of q but may still exceed it; the modular addition takes care
    // of that.
    OpenSSL::Check(BN_mod_add(s.get(), s.get(), e, q, context.get()));
    OpenSSL::Check(BN_mod_mul(s.get(), s.get(), kInverse.get(), q, context.get()));
    const size_t size = static_cast<size_t>(BN_num_bytes(q));
    // Both halves are padded to the length of q, so a small r or s keeps its leading zeros. With a
    // 256-bit q the text has 2 * 64 hex digits.
    return ToHex(OpenSSL::BytesOf(r, size)) + ToHex(OpenSSL::BytesOf(s.get(), size));
}

// Translates the curve names of the vectors into OpenSSL's, which differ for some: secp256r1 is
// prime256v1 there. An unknown name fails the test and yields NID_undef.
int CurveNID(std::string_view curve)
{
    const std::pair<std::string_view, int> curves[] = {
        {"secp192r1", NID_X9_62_prime192v1}, {"X962p239v1", NID_X9_62_prime239v1}, {"secp224r1", NID_secp224r1},
        {"secp256r1", NID_X9_62_prime256v1}, {"secp384r1", NID_secp384r1},         {"secp521r1", NID_secp521r1},
    };
    for (const auto& [name, nid] : curves) {
        if (name == curve) return nid;
    }
    ADD_FAILURE() << "No OpenSSL curve for " << curve;
    return NID_undef;
}

bool IsPrime(const BIGNUM* number)
{
    const OpenSSL::Ptr<BN_CTX> context = OpenSSL::Own(BN_CTX_new());
    // The call can also return a negative value on an error, so the result is compared with 1 and
    // an error counts as not prime.
    return BN_check_prime(number, context.get(), nullptr) == 1;
}

// Builds a public key from n and the vector's e and lets OpenSSL verify the signature over the
// message. The vectors carry p and q but not n, so the caller multiplies them and passes the
// product.
bool OpenSSLVerifiesRSA(const RSAVector& vector, const BIGNUM* n)
{
    const Number e = FromHexText(vector.e);
    const OpenSSL::Ptr<OSSL_PARAM_BLD> builder = OpenSSL::Own(OSSL_PARAM_BLD_new());
    // The builder keeps a pointer to each number, so n and e must live until the parameters are
    // made below.
    OpenSSL::Check(OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, n));
    OpenSSL::Check(OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, e.get()));
    const OpenSSL::Ptr<OSSL_PARAM> parameters = OpenSSL::Own(OSSL_PARAM_BLD_to_param(builder.get()));
    const OpenSSL::Ptr<EVP_PKEY_CTX> context = OpenSSL::Own(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    OpenSSL::Check(EVP_PKEY_fromdata_init(context.get()));
    EVP_PKEY* raw = nullptr;
    OpenSSL::Check(EVP_PKEY_fromdata(context.get(), &raw, EVP_PKEY_PUBLIC_KEY, parameters.get()));
    // Takes ownership of the raw pointer at once, before a later step can leave the function.
    const OpenSSL::Ptr<EVP_PKEY> key(raw);

    const OpenSSL::Ptr<EVP_MD_CTX> verifier = OpenSSL::Own(EVP_MD_CTX_new());
    const std::string hash = HashOf(vector.encoding);
    // No padding is set, so OpenSSL uses its default for RSA, PKCS #1 v1.5, which is the one these
    // vectors are meant for.
    OpenSSL::Check(
        EVP_DigestVerifyInit_ex(verifier.get(), nullptr, hash.c_str(), nullptr, nullptr, key.get(), nullptr));
    const ByteVector signature = FromHex(vector.signature);
    return EVP_DigestVerify(verifier.get(), signature.data(), signature.size(),
                            reinterpret_cast<const uint8_t*>(vector.message.data()), vector.message.size()) == 1;
}

/// ANSI X9.63's derivation, which is KDF2.
ByteVector OpenSSLKDF2(const std::string& hash, ByteView secret, size_t length)
{
    EVP_KDF* kdf = EVP_KDF_fetch(nullptr, "X963KDF", nullptr);
    OpenSSL::Check(kdf != nullptr);
    EVP_KDF_CTX* context = EVP_KDF_CTX_new(kdf);
    // The context holds its own reference to the algorithm, so this one can be let go already.
    EVP_KDF_free(kdf);
    OpenSSL::Check(context != nullptr);
    // The casts are there because OSSL_PARAM has no const pointers; the derivation just reads
    // these values. The length 0 for the digest name means that it ends at its null character.
    const OSSL_PARAM parameters[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, const_cast<char*>(hash.c_str()), 0),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, const_cast<uint8_t*>(secret.data()), secret.size()),
        OSSL_PARAM_construct_end()};
    ByteVector key(length);
    const int derived = EVP_KDF_derive(context, key.data(), key.size(), parameters);
    EVP_KDF_CTX_free(context);
    // The result is looked at after the context has been freed, so a failure doesn't leak it.
    OpenSSL::Check(derived);
    return key;
}

// Returns a copy of the vector with the last hex digit of one field changed. The fields are views,
// so the new text lives in storage, which must outlast the copy; a second call with the same
// storage changes the text under the first copy.
template <class Vector>
Vector Corrupted(Vector vector, std::string& storage, std::string_view Vector::*field)
{
    storage = vector.*field;
    // The digit always changes and the text stays valid hex: 7 becomes 0, and 0 becomes 1. The
    // field must not be empty.
    storage.back() = storage.back() == '0' ? '1' : '0';
    vector.*field = storage;
    return vector;
}

} // namespace

TEST(PublicKeyVectors, RSASignaturesAreThoseOfOpenSSL)
{
    const int primeBits[] = {256, 512, 384, 384, 384};
    // An ASSERT, because primeBits is indexed alongside the vectors and a longer table would read
    // past its end.
    ASSERT_EQ(RSAVectors.size(), 5u);
    const OpenSSL::Ptr<BN_CTX> context = OpenSSL::Own(BN_CTX_new());
    for (size_t i = 0; i < RSAVectors.size(); ++i) {
        const RSAVector& vector = RSAVectors[i];
        SCOPED_TRACE(vector.encoding);
        const Number p = FromHexText(vector.p);
        const Number q = FromHexText(vector.q);
        EXPECT_TRUE(IsPrime(p.get()) && IsPrime(q.get()));
        EXPECT_EQ(BN_num_bits(p.get()), primeBits[i]);
        EXPECT_EQ(BN_num_bits(q.get()), primeBits[i]);
        const Number n = OpenSSL::Own(BN_new());
        OpenSSL::Check(BN_mul(n.get(), p.get(), q.get(), context.get()));
        // The signature has the full length of the modulus, even if its value is small and begins
        // with zeros.
        EXPECT_EQ(FromHex(vector.signature).size(), static_cast<size_t>(BN_num_bytes(n.get())));
        // A PKCS #1 v1.5 signature is the only one of its message, so OpenSSL's verdict fixes every byte.
        EXPECT_TRUE(OpenSSLVerifiesRSA(vector, n.get()));
    }
}

TEST(PublicKeyVectors, DSASignaturesFollowFIPS186InOpenSSLsArithmetic)
{
    const std::pair<int, int> sizes[] = {{1024, 160}, {2048, 224}, {2048, 256}, {3072, 256}};
    ASSERT_EQ(DSAVectors.size(), 4u);
    const OpenSSL::Ptr<BN_CTX> context = OpenSSL::Own(BN_CTX_new());
    for (size_t i = 0; i < DSAVectors.size(); ++i) {
        const DSAVector& vector = DSAVectors[i];
        SCOPED_TRACE(i);
        const Number p = FromHexText(vector.p);
        const Number q = FromHexText(vector.q);
        const Number g = FromHexText(vector.g);
        const Number k = FromHexText(vector.nonce);
        EXPECT_EQ(BN_num_bits(p.get()), sizes[i].first);
        EXPECT_EQ(BN_num_bits(q.get()), sizes[i].second);
        EXPECT_TRUE(IsPrime(p.get()) && IsPrime(q.get()));
        const Number check = OpenSSL::Own(BN_new());
        // g^q = 1 mod p means that the order of g divides q, which was found prime above.
        OpenSSL::Check(BN_mod_exp(check.get(), g.get(), q.get(), p.get(), context.get()));
        EXPECT_TRUE(BN_is_one(check.get())) << "g has not the order q";

        // r is reduced twice, first modulo p as a power of g and then modulo q; the two steps
        // can't be merged.
        const Number r = OpenSSL::Own(BN_new());
        OpenSSL::Check(BN_mod_exp(r.get(), g.get(), k.get(), p.get(), context.get()));
        OpenSSL::Check(BN_nnmod(r.get(), r.get(), q.get(), context.get()));
        const Number e = DigestAsInteger(vector.encoding, vector.message, q.get());
        EXPECT_EQ(SignatureFrom(r.get(), k.get(), e.get(), FromHexText(vector.x).get(), q.get()), vector.signature);
    }
    // In the third vector the private key serves as the nonce too, so its s comes down to k^-1 e +
    // r. The line pins this down, so that a change to one of the two fields is noticed.
    EXPECT_EQ(DSAVectors[2].x, DSAVectors[2].nonce);
}

TEST(PublicKeyVectors, ECDSASignaturesFollowX962InOpenSSLsArithmetic)
{
    const OpenSSL::Ptr<BN_CTX> context = OpenSSL::Own(BN_CTX_new());
    for (const ECDSAVector& vector : ECDSAVectors) {
        SCOPED_TRACE(testing::Message() << vector.curve << " " << vector.message);
        const OpenSSL::Ptr<EC_GROUP> group = OpenSSL::Own(EC_GROUP_new_by_curve_name(CurveNID(vector.curve)));
        const BIGNUM* order = EC_GROUP_get0_order(group.get());
        const Number k = FromHexText(vector.nonce);
        const Number d = FromHexText(vector.d);
        // Nonce and private key must lie below the order of the curve's base point.
        EXPECT_LT(BN_cmp(k.get(), order), 0);
        EXPECT_LT(BN_cmp(d.get(), order), 0);

        const OpenSSL::Ptr<EC_POINT> point = OpenSSL::Own(EC_POINT_new(group.get()));
        // The scalar in this place multiplies the base point; the two null arguments leave out the
        // term for a second point.
        OpenSSL::Check(EC_POINT_mul(group.get(), point.get(), k.get(), nullptr, nullptr, context.get()));
        const Number r = OpenSSL::Own(BN_new());
        OpenSSL::Check(EC_POINT_get_affine_coordinates(group.get(), point.get(), r.get(), nullptr, context.get()));
        // The x coordinate is a field element and can exceed the order, so it has to be reduced
        // before it serves as r.
        OpenSSL::Check(BN_nnmod(r.get(), r.get(), order, context.get()));
        const Number e = DigestAsInteger(vector.encoding, vector.message, order);
        EXPECT_EQ(SignatureFrom(r.get(), k.get(), e.get(), d.get(), order), vector.signature);
    }
}

TEST(PublicKeyVectors, DHKeysAreOpenSSLsAgreementThroughKDF2)
{
    // SHA-1 yields 20 bytes a round, so the first three lengths come from a single round, and 33
    // needs a second one that is cut short.
    const size_t lengths[] = {5, 16, 19, 33};
    const char* generators[] = {"03", "03", "02", "03"};
    ASSERT_EQ(DHVectors.size(), 4u);
    const OpenSSL::Ptr<BN_CTX> context = OpenSSL::Own(BN_CTX_new());
    for (size_t i = 0; i < DHVectors.size(); ++i) {
        const DHVector& vector = DHVectors[i];
        SCOPED_TRACE(i);
        const Number p = FromHexText(vector.p);
        // p is odd, so the shift gives (p - 1) / 2, which must be prime as well. For p = 23 it
        // would be 11.
        const Number half = OpenSSL::Own(BN_dup(p.get()));
        OpenSSL::Check(BN_rshift1(half.get(), half.get()));
        EXPECT_EQ(BN_num_bits(p.get()), 512);
        EXPECT_TRUE(IsPrime(p.get()) && IsPrime(half.get())) << "p is not a safe prime";
        EXPECT_EQ(vector.g, generators[i]);
        EXPECT_LE(BN_num_bits(FromHexText(vector.x).get()), 120);
        EXPECT_EQ(vector.keyLength, lengths[i]);

        const Number secret = OpenSSL::Own(BN_new());
        OpenSSL::Check(BN_mod_exp(secret.get(), FromHexText(vector.peerValue).get(), FromHexText(vector.x).get(),
                                  p.get(), context.get()));
        // Padded to the length of p, 64 bytes here: the derivation hashes the bytes, so dropping a
        // leading zero would change the whole key.
        const ByteVector z = OpenSSL::BytesOf(secret.get(), static_cast<size_t>(BN_num_bytes(p.get())));
        EXPECT_EQ(ToHex(OpenSSLKDF2("SHA1", z, vector.keyLength)), vector.key);
    }
}

TEST(PublicKeyVectors, ECDHSecretsAreOpenSSLsAgreement)
{
    const OpenSSL::Ptr<BN_CTX> context = OpenSSL::Own(BN_CTX_new());
    for (const ECDHVector& vector : ECDHVectors) {
        SCOPED_TRACE(vector.curve);
        const OpenSSL::Ptr<EC_GROUP> group = OpenSSL::Own(EC_GROUP_new_by_curve_name(CurveNID(vector.curve)));
        const ByteVector encoded = FromHex(vector.peerPoint);
        // Rounds the field size up to whole bytes: 521 bits give 528 / 8 = 66 and 239 bits give
        // 30.
        const size_t fieldBytes = static_cast<size_t>(EC_GROUP_get_degree(group.get()) + 7) / 8;
        // A compressed point is one byte that tells the parity of y, followed by x alone. Decoding
        // it below makes OpenSSL recover y from the curve.
        EXPECT_EQ(encoded.size(), fieldBytes + 1) << "not compressed";
        const OpenSSL::Ptr<EC_POINT> peer = OpenSSL::Own(EC_POINT_new(group.get()));
        OpenSSL::Check(EC_POINT_oct2point(group.get(), peer.get(), encoded.data(), encoded.size(), context.get()));
        // Here the base point's scalar is null and the peer's point is multiplied by d, the
        // reverse of the ECDSA test.
        const OpenSSL::Ptr<EC_POINT> shared = OpenSSL::Own(EC_POINT_new(group.get()));
        OpenSSL::Check(
            EC_POINT_mul(group.get(), shared.get(), nullptr, peer.get(), FromHexText(vector.d).get(), context.get()));
        const Number x = OpenSSL::Own(BN_new());
        OpenSSL::Check(EC_POINT_get_affine_coordinates(group.get(), shared.get(), x.get(), nullptr, context.get()));
        // The secret is the x coordinate by itself, padded to the field's length and not passed
        // through a derivation.
        EXPECT_EQ(ToHex(OpenSSL::BytesOf(x.get(), fieldBytes)), vector.key);
    }
    // The first private key is given with a zero byte in front.
    EXPECT_EQ(FromHex(ECDHVectors[0].d).size(), 25u);
    EXPECT_EQ(FromHex(ECDHVectors[0].d)[0], 0);
}

TEST(PublicKeySelftests, TheShortAndTheFullSetPass)
{
    // A wrong answer is reported by an exception, so both runs pass simply by returning.
    AlgorithmFactory& factory = GlobalState().AlgorithmFactory();
    RunPublicKeySelftests(factory, false);
    RunPublicKeySelftests(factory, true);
}

TEST(PublicKeySelftests, AWrongAnswerNamesTheFamilyAndTheEncoding)
{
    // One buffer serves all the cases, because each spoilt vector is used up in its own statement
    // before the next call overwrites the text.
    std::string storage;
    EXPECT_THROW_TEXT(ECDSAKAT(Corrupted(ECDSAVectors[0], storage, &ECDSAVector::signature)), SelftestFailure,
                      "Internal error. Self test failed. Algorithm ECDSA\\EMSA1(SHA-1) self-test failed ");
    // A signer that did not take its nonce from the generator would not notice this.
    EXPECT_THROW_TEXT(ECDSAKAT(Corrupted(ECDSAVectors[0], storage, &ECDSAVector::nonce)), SelftestFailure,
                      "Internal error. Self test failed. Algorithm ECDSA\\EMSA1(SHA-1) self-test failed ");
    EXPECT_THROW_TEXT(ECDHKAT(Corrupted(ECDHVectors[0], storage, &ECDHVector::key)), SelftestFailure,
                      "Internal error. Self test failed. Algorithm ECDH\\Raw self-test failed ");
    // In the expected texts the doubled backslash is a single one, standing between the family and
    // the encoding.
    EXPECT_THROW_TEXT(RSAKAT(Corrupted(RSAVectors[0], storage, &RSAVector::signature)), SelftestFailure,
                      "Internal error. Self test failed. Algorithm RSA\\EMSA3(SHA-1) self-test failed ");
    EXPECT_THROW_TEXT(DSAKAT(Corrupted(DSAVectors[1], storage, &DSAVector::signature)), SelftestFailure,
                      "Internal error. Self test failed. Algorithm DSA\\EMSA1(SHA-224) self-test failed ");
    // For the two key agreements it is the expected key that is spoilt, as there is no signature
    // to change.
    EXPECT_THROW_TEXT(DHKAT(Corrupted(DHVectors[0], storage, &DHVector::key)), SelftestFailure,
                      "Internal error. Self test failed. Algorithm DH\\KDF2(SHA-1) self-test failed ");
}
