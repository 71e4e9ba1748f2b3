/*
 * Checks the signature encodings that GetEMSA makes by name. Some tests for EMSA3 and EMSA4 run
 * whole signatures through PublicKeySigner and PublicKeyVerifier and compare them with OpenSSL
 * under the same RSA key. The others call Encode and Verify of an encoding directly, with a digest
 * and a key length in bits, and mostly compare with bytes built by hand. Where an encoding has no
 * random part, results are compared byte by byte; a salted EMSA4 signature can only be judged by
 * verifying it.
 */
#include "Cryptography/Signature/EMSA.h"

#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/Signature/PublicKeySigner.h"
#include "Cryptography/Signature/PublicKeyVerifier.h"
#include "RSATestKeys.h"
#include "Support/Hex.h"
#include "Support/RandomData.h"
#include "Support/Throws.h"

#include <openssl/rsa.h>

using namespace ZARNBase;

namespace {

// The names must suit both sides: they go into the names of the encodings and to
// EVP_get_digestbyname.
const char* const Hashes[] = {"SHA-1", "SHA-224", "SHA-256", "SHA-384", "SHA-512"};

// Makes a fresh encoding for each call, so no state carries over between cases. The generator
// matters only to an encoding with a salt; the others give the same bytes each time.
SecureBuffer Encode(std::string_view encoding, ByteView raw, size_t bits)
{
    return GetEMSA(encoding)->Encode(raw, bits, GlobalPseudoRNG);
}

/// Sets up an OpenSSL signing or verifying context for PKCS #1 v1.5 or, with a salt length, PSS.
using SignInit = int (*)(EVP_MD_CTX*, EVP_PKEY_CTX**, const EVP_MD*, ENGINE*, EVP_PKEY*);
// EVP_DigestSignInit and EVP_DigestVerifyInit have the same signature, so the caller picks the
// direction by passing one of them.
OpenSSL::Ptr<EVP_MD_CTX> Context(SignInit init, const EVP_PKEY* key, const std::string& hash,
                                 std::optional<int> pssSaltLength)
{
    OpenSSL::Ptr<EVP_MD_CTX> context = OpenSSL::Own(EVP_MD_CTX_new());
    // The digest context owns the key context that it hands out here, so this pointer must not be
    // freed and is valid only as long as context lives.
    EVP_PKEY_CTX* keyContext = nullptr;
    OpenSSL::Check(
        init(context.get(), &keyContext, EVP_get_digestbyname(hash.c_str()), nullptr, const_cast<EVP_PKEY*>(key)));
    // This asks whether a length was given, not whether it is nonzero: a salt length of 0 still
    // selects PSS. Without a length, OpenSSL keeps its default for RSA keys, PKCS #1 v1.5. The
    // padding comes first because a salt length is accepted only for PSS.
    if (pssSaltLength) {
        OpenSSL::Check(EVP_PKEY_CTX_set_rsa_padding(keyContext, RSA_PKCS1_PSS_PADDING));
        OpenSSL::Check(EVP_PKEY_CTX_set_rsa_pss_saltlen(keyContext, *pssSaltLength));
    }
    return context;
}

ByteVector OpenSSLSign(const EVP_PKEY* key, const std::string& hash, ByteView message,
                       std::optional<int> pssSaltLength = {})
{
    const auto context = Context(EVP_DigestSignInit, key, hash, pssSaltLength);
    // The first call, with no buffer, only reports the room needed. The second writes the
    // signature and sets size to its true length.
    size_t size = 0;
    OpenSSL::Check(EVP_DigestSign(context.get(), nullptr, &size, message.data(), message.size()));
    ByteVector signature(size);
    OpenSSL::Check(EVP_DigestSign(context.get(), signature.data(), &size, message.data(), message.size()));
    signature.resize(size);
    return signature;
}

bool OpenSSLVerifies(const EVP_PKEY* key, const std::string& hash, ByteView message, ByteView signature,
                     std::optional<int> pssSaltLength = {})
{
    const auto context = Context(EVP_DigestVerifyInit, key, hash, pssSaltLength);
    // OpenSSL returns 1 for a match, and 0 or a negative number for a mismatch or an error, so
    // comparing with 1 counts errors as refusals.
    return EVP_DigestVerify(context.get(), signature.data(), signature.size(), message.data(), message.size()) == 1;
}

} // namespace

TEST(EMSA3, SignsAsOpenSSLDoesWithPKCS1Version15)
{
    RandomData random;
    for (const unsigned bits : {1024u, 2048u}) {
        const EVP_PKEY* theirs = OpenSSLRSAKey(bits);
        const auto key = OurRSAKey(theirs);
        for (const std::string hash : Hashes) {
            SCOPED_TRACE(hash + ", " + std::to_string(bits));
            const std::string encoding = "EMSA3(" + hash + ")";
            // The length runs from 0 to 199, so an empty message can occur.
            const ByteVector message = random.Bytes(random.Below(200));
            PublicKeySigner signer(*key, encoding);
            const SecureBuffer ours = signer.SignMessage(message, GlobalPseudoRNG);
            // This padding has no random part, so the two signatures must be equal byte by byte,
            // not merely verify.
            EXPECT_EQ(ToHex(ToVector(ours)), ToHex(OpenSSLSign(theirs, hash, message)));
            EXPECT_TRUE(OpenSSLVerifies(theirs, hash, message, ToVector(ours)));

            PublicKeyVerifier verifier(*key, encoding);
            EXPECT_TRUE(verifier.VerifyMessage(message, ours));
            ByteVector changed = message;
            changed.push_back(0);
            EXPECT_FALSE(verifier.VerifyMessage(changed, ours));
        }
    }
}

TEST(EMSA3, SignsRawDataAsOpenSSLDoesWithoutADigest)
{
    const EVP_PKEY* theirs = OpenSSLRSAKey(1024);
    const auto key = OurRSAKey(theirs);
    const ByteVector data = RandomData().Bytes(36); // As TLS 1.1 signed MD5 and SHA-1 together.

    // No digest is set on this context, so OpenSSL pads the 36 bytes as they are, without a digest
    // identifier in front.
    const OpenSSL::Ptr<EVP_PKEY_CTX> context =
        OpenSSL::Own(EVP_PKEY_CTX_new_from_pkey(nullptr, const_cast<EVP_PKEY*>(theirs), nullptr));
    OpenSSL::Check(EVP_PKEY_sign_init(context.get()));
    OpenSSL::Check(EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING));
    // A signature is as long as the modulus: 1024 / 8 = 128 bytes.
    ByteVector expected(128);
    size_t size = expected.size();
    OpenSSL::Check(EVP_PKEY_sign(context.get(), expected.data(), &size, data.data(), data.size()));

    PublicKeySigner signer(*key, "EMSA3(Raw)");
    const SecureBuffer ours = signer.SignMessage(data, GlobalPseudoRNG);
    EXPECT_EQ(ToHex(ToVector(ours)), ToHex(expected));
    PublicKeyVerifier verifier(*key, "EMSA3(Raw)");
    EXPECT_TRUE(verifier.VerifyMessage(data, ours));
    EXPECT_FALSE(verifier.VerifyMessage(ByteVector(data.begin() + 1, data.end()), ours));
}

TEST(EMSA4, SignsWhatOpenSSLVerifiesWithPSSAndVerifiesAnySaltLength)
{
    RandomData random;
    // 1025 bits make the encoded message as long as the modulus, with no bit of its first byte cleared.
    for (const unsigned bits : {1024u, 1025u, 2048u}) {
        const EVP_PKEY* theirs = OpenSSLRSAKey(bits);
        const auto key = OurRSAKey(theirs);
        for (const std::string hash : {"SHA-1", "SHA-256", "SHA-384"}) {
            SCOPED_TRACE(hash + ", " + std::to_string(bits));
            const int digestLength = EVP_MD_get_size(EVP_get_digestbyname(hash.c_str()));
            const ByteVector message = random.Bytes(random.Below(100));

            PublicKeySigner signer(*key, "EMSA4(" + hash + ")");
            const SecureBuffer salted = signer.SignMessage(message, GlobalPseudoRNG);
            // The verifier is told to expect exactly this salt length, which shows that the
            // encoding salts with as many bytes as the digest has when its name gives no length.
            EXPECT_TRUE(OpenSSLVerifies(theirs, hash, message, ToVector(salted), digestLength));
            // A new salt is drawn for each signature, so signing the same message twice must give
            // different bytes.
            EXPECT_NE(ToVector(signer.SignMessage(message, GlobalPseudoRNG)), ToVector(salted));

            PublicKeySigner unsalted(*key, "EMSA4(" + hash + ",MGF1,0)");
            const SecureBuffer plain = unsalted.SignMessage(message, GlobalPseudoRNG);
            EXPECT_TRUE(OpenSSLVerifies(theirs, hash, message, ToVector(plain), 0));
            // With a salt of length 0 nothing random is left, and the signature repeats.
            EXPECT_EQ(ToVector(unsalted.SignMessage(message, GlobalPseudoRNG)), ToVector(plain));

            PublicKeyVerifier verifier(*key, "EMSA4(" + hash + ")");
            // The verifier's name gives no salt length, so it has to find the length from the
            // signature itself. RSA_PSS_SALTLEN_MAX makes OpenSSL use the longest salt that fits.
            for (const int saltLength : {0, 1, digestLength, RSA_PSS_SALTLEN_MAX}) {
                const ByteVector signature = OpenSSLSign(theirs, hash, message, saltLength);
                EXPECT_TRUE(verifier.VerifyMessage(message, signature)) << saltLength;
                ByteVector changed = signature;
                changed[changed.size() / 2] ^= 0x10;
                EXPECT_FALSE(verifier.VerifyMessage(message, changed)) << saltLength;
            }
        }
    }
}

TEST(EMSA4, RefusesRepresentativesThatBreakTheFormat)
{
    // 1023 bits take 128 bytes and leave the top bit of the first one unused. With SHA-256 the
    // masked block fills bytes 0 to 94, the salted digest bytes 95 to 126, and the trailer byte
    // 127.
    const size_t bits = 1023;
    const ByteVector digest = OpenSSL::Digest("SHA-256", ToBytes("abc"));
    const SecureBuffer good = Encode("EMSA4(SHA-256)", digest, bits);
    const auto emsa = GetEMSA("EMSA4(SHA-256)");
    ASSERT_TRUE(emsa->Verify(good, digest, bits));

    // Each call starts from a new copy of good, so a refusal is due to that one change alone.
    const auto spoilt = [&](size_t index, uint8_t mask) {
        SecureBuffer copy = good;
        copy[index] ^= mask;
        return copy;
    };
    EXPECT_FALSE(emsa->Verify(spoilt(good.size() - 1, 0x01), digest, bits));  // trailer
    EXPECT_FALSE(emsa->Verify(spoilt(0, 0x80), digest, bits));                // a bit beyond the key
    EXPECT_FALSE(emsa->Verify(spoilt(good.size() - 10, 0x01), digest, bits)); // salted digest
    EXPECT_FALSE(emsa->Verify(spoilt(40, 0x01), digest, bits));               // salt
    // One byte more in front makes 129 bytes where the key length calls for 128.
    SecureBuffer longer(1);
    longer.Append(good);
    EXPECT_FALSE(emsa->Verify(longer, digest, bits));
    EXPECT_FALSE(emsa->Verify(good, ByteVector(digest.begin(), digest.end() - 1), bits));
    // 264 bits make 33 bytes, while a 32-byte digest needs 34 even without a salt, so no
    // representative can fit this key length.
    EXPECT_FALSE(emsa->Verify(good, digest, 8 * 32 + 8));
}

TEST(EMSA1, KeepsTheLeftmostBitsOfTheDigestThatTheKeyTakes)
{
    const ByteVector digest = OpenSSL::Digest("SHA-256", ToBytes("abc"));
    const OpenSSL::Ptr<BIGNUM> shifted = OpenSSL::Own(BN_new());
    // 256 - 225 = 31 bits go, and the 225 that remain take 29 bytes with just one bit used in the
    // first. A cut at whole bytes would not show whether the bits are shifted.
    OpenSSL::Check(BN_rshift(shifted.get(), OpenSSL::Number(digest).get(), 31));

    const std::pair<size_t, ByteVector> cases[] = {
        {192, ByteVector(digest.begin(), digest.begin() + 24)},
        {225, OpenSSL::BytesOf(shifted.get(), 29)},
        {256, digest},
        {521, digest},
    };
    // A key longer than the digest adds no padding: for 521 bits the 32 bytes come out unchanged.
    for (const auto& [bits, expected] : cases) {
        EXPECT_EQ(ToHex(ToVector(Encode("EMSA1(SHA-256)", digest, bits))), ToHex(expected)) << bits;
        const auto emsa = GetEMSA("EMSA1(SHA-256)");
        EXPECT_TRUE(emsa->Verify(expected, digest, bits));
    }

    // A representative that lost all its leading zero bytes as a number still matches; no other shortening does.
    ByteVector zeros(32, 0);
    zeros.back() = 7;
    const auto emsa = GetEMSA("EMSA1(SHA-256)");
    EXPECT_TRUE(emsa->Verify(ByteVector{7}, zeros, 256));
    // The number is the same, but only one of 31 leading zeros has been kept, so the lengths match
    // neither the full form nor the shortest one.
    EXPECT_FALSE(emsa->Verify(ByteVector{0, 7}, zeros, 256));
    EXPECT_FALSE(emsa->Verify(ByteVector{7, 0}, zeros, 256));
}

TEST(EMSA1BSI, RefusesAKeyShorterThanTheDigest)
{
    const ByteVector digest = OpenSSL::Digest("SHA-384", ToBytes("abc"));
    EXPECT_THROW_TEXT(Encode("EMSA1BSI(SHA-384)", digest, 256), EncodingError,
                      "Encoding error - EMSA1BSI maximum key input size exceeded");
    // These are the leftmost 256 bits, the form that EMSA1 would make of the digest; here they
    // must not pass, as this encoding never cuts a digest down.
    EXPECT_FALSE(GetEMSA("EMSA1BSI(SHA-384)")->Verify(ByteVector(digest.begin(), digest.begin() + 32), digest, 256));
    // 48 bytes are exactly 384 bits, so this is the shortest key length that takes the digest.
    EXPECT_EQ(ToVector(Encode("EMSA1BSI(SHA-384)", digest, 384)), digest);
    EXPECT_EQ(ToVector(Encode("EMSA1BSI(SHA-384)", digest, 521)), digest);
}

TEST(EMSA2, PadsAsANSIX931Does)
{
    const std::pair<const char*, uint8_t> identifiers[] = {
        {"SHA-1", 0x33}, {"SHA-224", 0x38}, {"SHA-256", 0x34}, {"SHA-384", 0x36}, {"SHA-512", 0x35}};
    for (const auto& [hash, identifier] : identifiers) {
        for (const std::string message : {"", "abc"}) {
            SCOPED_TRACE(std::string(hash) + " over '" + message + "'");
            const ByteVector digest = OpenSSL::Digest(hash, ToBytes(message));
            const size_t bits = 1023;
            // The two bytes left out are those after the digest. For SHA-1 this gives 128 - 20 - 2
            // = 106 bytes of padding, then 20 of digest and 2 at the end, 128 in all.
            ByteVector expected(128 - digest.size() - 2, 0xBB);
            // The first byte depends on whether the message was empty. Encode receives only the
            // digest, so it has to recognise the digest of the empty message.
            expected.front() = message.empty() ? 0x4B : 0x6B;
            expected.back() = 0xBA;
            expected.insert(expected.end(), digest.begin(), digest.end());
            expected.insert(expected.end(), {identifier, 0xCC});
            const std::string encoding = "EMSA2(" + std::string(hash) + ")";
            EXPECT_EQ(ToHex(ToVector(Encode(encoding, digest, bits))), ToHex(expected));
            EXPECT_TRUE(GetEMSA(encoding)->Verify(expected, digest, bits));
        }
    }
}

TEST(EMSA, RefusesDigestsOfTheWrongSizeAndKeysTooShort)
{
    const ByteVector digest = OpenSSL::Digest("SHA-256", ToBytes("abc"));
    const ByteVector shortDigest(digest.begin(), digest.end() - 1);
    // Each length is one bit below the limit of its encoding. EMSA2 needs 36 bytes: 286 bits are
    // too few and 287 enough, since its unused top bit counts towards the last byte. EMSA3 needs
    // whole bytes, 32 + 19 + 10 = 61 or, without the 19 of the identifier, 42. EMSA4 rounds up:
    // 520 bits give 65 bytes where digest, salt and two more bytes need 66. The cases with
    // shortDigest have ample room, so only the digest can be at fault.
    const std::tuple<const char*, ByteVector, size_t, const char*> cases[] = {
        {"EMSA1(SHA-256)", shortDigest, 1023, "EMSA1 invalid size for input"},
        {"EMSA1BSI(SHA-256)", shortDigest, 1023, "EMSA1BSI invalid size for input"},
        {"EMSA2(SHA-256)", shortDigest, 1023, "EMSA2 bad input length"},
        {"EMSA2(SHA-256)", digest, 8 * 36 - 2, "EMSA2 output length is too small"},
        {"EMSA3(SHA-256)", shortDigest, 1023, "EMSA3 bad input length"},
        {"EMSA3(SHA-256)", digest, 8 * (32 + 19 + 10) - 1, "EMSA3 output length is too small"},
        {"EMSA3(Raw)", digest, 8 * 42 - 1, "EMSA3 output length is too small"},
        {"EMSA4(SHA-256)", shortDigest, 1023, "EMSA4 bad input length"},
        {"EMSA4(SHA-256)", digest, 8 * 64 + 8, "EMSA4 output length is too small"},
        {"EMSA4(SHA-256,MGF1,0)", digest, 8 * 32 + 8, "EMSA4 output length is too small"},
    };
    for (const auto& [encoding, raw, bits, text] : cases) {
        EXPECT_THROW_TEXT(Encode(encoding, raw, bits), EncodingError, std::string("Encoding error - ") + text)
            << encoding << ' ' << bits;
    }
    // One bit more is enough.
    EXPECT_EQ(Encode("EMSA2(SHA-256)", digest, 8 * 36 - 1).size(), 36u);
    EXPECT_EQ(Encode("EMSA3(SHA-256)", digest, 8 * (32 + 19 + 10)).size(), 61u);
    EXPECT_EQ(Encode("EMSA3(Raw)", digest, 8 * 42).size(), 42u);
    EXPECT_EQ(Encode("EMSA4(SHA-256,MGF1,0)", digest, 8 * 32 + 9).size(), 34u);
}

TEST(EMSA, IsMadeByNameOrRefusesTheWholeName)
{
    // A third argument changes what is accepted as the second: X passes here with a salt length
    // after it, but is refused below without one.
    for (const char* name : {"Raw", "EMSA1(SHA-1)", "EMSA1BSI(SHA-256)", "EMSA2(SHA-512)", "EMSA3(SHA-224)",
                             "EMSA3(Raw)", "EMSA4(SHA-256)", "EMSA4(SHA-256,MGF1)", "EMSA4(SHA-1,X,20)"}) {
        EXPECT_NO_THROW(GetEMSA(name)) << name;
    }
    for (const char* name : {"EMSA1", "EMSA1(SHA-1,SHA-1)", "EMSA4(SHA-1,X)", "EMSA4(SHA-1,MGF1,20,1)", "EMSA5(SHA-1)",
                             "Raw(SHA-1)", "EMSA3"}) {
        // The message must quote the name as a whole, arguments included, not only the part before
        // the bracket.
        EXPECT_THROW_TEXT(GetEMSA(name), AlgorithmNotFound, std::string("Could not find any algorithm ") + name);
    }
    EXPECT_THROW(GetEMSA("EMSA1(NoSuchHash)"), AlgorithmNotFound);
    // MD5 is known as a hash, so the refusal comes from the encoding, which has no identifier for
    // it. The two encodings report this with different exception types, and callers that catch one
    // will not catch the other.
    EXPECT_THROW_TEXT(GetEMSA("EMSA3(MD5)"), std::invalid_argument, "No PKCS#1 identifier for MD5");
    EXPECT_THROW_TEXT(GetEMSA("EMSA2(MD5)"), EncodingError, "Encoding error - EMSA2 can't be used with MD5");

    // The salt length only reaches the encoding.
    const ByteVector digest = OpenSSL::Digest("SHA-1", ToBytes("abc"));
    // A salt of length 0 leaves nothing random, so the two encodings can be compared for equality,
    // and the name X must make no difference.
    const SecureBuffer encoded = Encode("EMSA4(SHA-1,X,0)", digest, 1023);
    EXPECT_EQ(encoded, Encode("EMSA4(SHA-1,MGF1,0)", digest, 1023));
}

TEST(EMSARaw, PassesTheMessageThroughAndMatchesItBehindZeros)
{
    const auto emsa = GetEMSA("Raw");
    emsa->Update(ByteVector{1, 2});
    emsa->Update(ByteVector{3});
    // RawData hands over what the updates have gathered and leaves the encoding empty for the next
    // message, as the second call shows.
    const SecureBuffer raw = emsa->RawData();
    EXPECT_EQ(ToVector(raw), (ByteVector{1, 2, 3}));
    EXPECT_TRUE(emsa->RawData().empty());
    // The key length is not enforced here: three bytes pass through although only 8 bits are asked
    // for.
    EXPECT_EQ(ToVector(emsa->Encode(raw, 8, GlobalPseudoRNG)), (ByteVector{1, 2, 3}));

    // The coded form may lack leading zeros of the expected one, but not the reverse: {2, 3}
    // matches {0, 2, 3}, while {0, 2, 3} does not match {2, 3}. A missing byte other than zero
    // fails, and an empty form matches a message of zeros alone.
    const std::tuple<ByteVector, ByteVector, bool> cases[] = {
        {{1, 2, 3}, {1, 2, 3}, true}, {{2, 3}, {0, 2, 3}, true},     {{2, 3}, {1, 2, 3}, false},
        {{0, 2, 3}, {2, 3}, false},   {{1, 2, 4}, {1, 2, 3}, false}, {{}, {0, 0}, true},
    };
    for (const auto& [coded, expected, matches] : cases) {
        EXPECT_EQ(emsa->Verify(coded, expected, 1023), matches) << ToHex(coded) << " / " << ToHex(expected);
    }
}
