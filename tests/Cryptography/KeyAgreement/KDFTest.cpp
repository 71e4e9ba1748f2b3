/*
 * Checks the key derivation functions that GetKDF makes by name, and the MGF1 mask, against
 * OpenSSL, the examples of RFC 2631 and a model built from plain digests. The derivation tests
 * send a secret and a parameter through a KDF and compare the derived bytes. The others settle
 * which names are accepted, what Name gives back, and whether an unknown inner name is refused
 * when the object is made or only when it derives.
 */
#include "Cryptography/KeyAgreement/KDF.h"

#include "../Signature/OpenSSLKDF.h"
#include "Common/Algorithms/AlgorithmFactory.h"
#include "Cryptography/Signature/MGF1.h"
#include "Support/Hex.h"
#include "Support/OpenSSL.h"
#include "Support/RandomData.h"
#include "Support/Throws.h"

using namespace ZARNBase;

namespace {

// GetKDF can return null, as it does for "Raw", and the pointer is used unchecked, so the name
// must be that of a real derivation.
ByteVector Derived(std::string_view name, size_t length, ByteView secret, ByteView parameter)
{
    return ToVector(GetKDF(name)->DeriveKey(length, secret, parameter));
}

ByteVector Joined(ByteView a, ByteView b)
{
    ByteVector joined(a.begin(), a.end());
    joined.insert(joined.end(), b.begin(), b.end());
    return joined;
}

// MGF1 hashes its counter as four bytes with the most significant first: 1 becomes 00 00 00 01,
// and 258 becomes 00 00 01 02.
ByteVector BigEndian(uint32_t counter)
{
    return {static_cast<uint8_t>(counter >> 24), static_cast<uint8_t>(counter >> 16),
            static_cast<uint8_t>(counter >> 8), static_cast<uint8_t>(counter)};
}

} // namespace

TEST(KDF1, IsTheWholeDigestOfSecretAndParameterWhateverTheLength)
{
    RandomData random;
    for (const char* hash : {"SHA-1", "SHA-256", "SHA-512"}) {
        const ByteVector secret = random.Bytes(32);
        const ByteVector parameter = random.Bytes(random.Below(40));
        const ByteVector expected = OpenSSL::Digest(hash, Joined(secret, parameter));
        // The requested length neither cuts nor extends the result. With SHA-256 the requests for
        // 0, 16 and 200 bytes all give 32 bytes, so a caller must not count on getting the length
        // it asked for.
        for (const size_t length : {0u, 16u, 200u}) {
            EXPECT_EQ(ToHex(Derived("KDF1(" + std::string(hash) + ")", length, secret, parameter)), ToHex(expected));
        }
        EXPECT_EQ(ToHex(GetKDF("KDF1(" + std::string(hash) + ")")->Derive(16, secret, parameter)), ToHex(expected));
    }
}

TEST(KDF2, DerivesAsANSIX963DoesInOpenSSL)
{
    RandomData random;
    const std::pair<const char*, const char*> hashes[] = {
        {"SHA-1", "SHA1"}, {"SHA-256", "SHA256"}, {"SHA-512", "SHA512"}};
    for (const auto& [ours, theirs] : hashes) {
        // The lengths cover no output, part of a digest, exactly one SHA-1 digest with 20, and
        // several digests. 129 is one byte more than two SHA-512 digests, so a third one is needed
        // for a single byte.
        for (const size_t length : {0u, 1u, 20u, 48u, 129u}) {
            SCOPED_TRACE(std::string(ours) + ", " + std::to_string(length));
            const ByteVector secret = random.Bytes(1 + random.Below(66));
            const ByteVector parameter = random.Bytes(random.Below(20));
            EXPECT_EQ(ToHex(Derived("KDF2(" + std::string(ours) + ")", length, secret, parameter)),
                      ToHex(OpenSSLX963KDF(theirs, length, secret, parameter)));
        }
    }
    // The text form gives its characters as the parameter.
    const ByteVector secret = random.Bytes(32);
    EXPECT_EQ(ToVector(GetKDF("KDF2(SHA-1)")->DeriveKey(40, secret, std::string_view("PACE"))),
              OpenSSLX963KDF("SHA1", 40, secret, ToBytes("PACE")));
}

TEST(X942PRF, ReproducesTheExamplesOfRFC2631)
{
    ByteVector zz(20);
    for (size_t i = 0; i < zz.size(); ++i) zz[i] = static_cast<uint8_t>(i);
    // The same 16 bytes stand here four times, 64 bytes in all.
    const ByteVector partyAInfo = FromHex("0123456789abcdeffedcba9876543201 0123456789abcdeffedcba9876543201"
                                          "0123456789abcdeffedcba9876543201 0123456789abcdeffedcba9876543201");

    // The key wrap enters the derivation, so another wrap gives another key from the same secret.
    // The first example names it and has no partyAInfo; the second gives an OID and has one.
    EXPECT_EQ(ToHex(Derived("X942-PRF(KeyWrap.TDEA)", 24, zz, {})), "A09661392376F7044D9052A397883246B67F5F1EF63EB5FB");
    EXPECT_EQ(ToHex(Derived("X942-PRF(1.2.840.113549.1.9.16.3.7)", 16, zz, partyAInfo)),
              "48950C46E0530075403CCE72889604E0");
}

TEST(X942PRF, DerivesAsOpenSSLDoesForEveryKeyWrap)
{
    // OpenSSL writes the size of the wrapping key in suppPubInfo, so it derives keys of that length only.
    RandomData random;
    // The last column is the length of the wrapping key in bytes. One row writes its wrap as a
    // dotted OID, which must work as well as a name.
    const std::tuple<const char*, const char*, size_t> wraps[] = {{"KeyWrap.AES-128", "AES-128-WRAP", 16},
                                                                  {"2.16.840.1.101.3.4.1.25", "AES-192-WRAP", 24},
                                                                  {"KeyWrap.AES-256", "AES-256-WRAP", 32},
                                                                  {"KeyWrap.TDEA", "DES3-WRAP", 24}};
    for (const auto& [ours, theirs, length] : wraps) {
        for (const size_t partyAInfoLength : {0u, 1u, 64u}) {
            SCOPED_TRACE(std::string(ours) + ", " + std::to_string(partyAInfoLength));
            const ByteVector secret = random.Bytes(128);
            const ByteVector partyAInfo = random.Bytes(partyAInfoLength);
            EXPECT_EQ(ToHex(Derived("X942-PRF(" + std::string(ours) + ")", length, secret, partyAInfo)),
                      ToHex(OpenSSLX942KDF(length, secret, theirs, partyAInfo)));
        }
    }
}

TEST(X942PRF, NamesItsKeyWrapByOIDAndRefusesAnUnknownOneWhenItDerives)
{
    EXPECT_EQ(GetKDF("X942-PRF(KeyWrap.TDEA)")->Name(), "X942PRF(1.2.840.113549.1.9.16.3.6)");
    EXPECT_EQ(GetKDF("X942-PRF(1.2.3.4)")->Name(), "X942PRF(1.2.3.4)");
    // Creation accepts any text for the key wrap, and Name shows it unchanged while no OID is
    // known for it. The failure comes from DeriveKey, which needs the OID, so a successful GetKDF
    // does not prove that the name is good.
    const std::unique_ptr<KDF> unknown = GetKDF("X942-PRF(NoSuchWrap)");
    EXPECT_EQ(unknown->Name(), "X942PRF(NoSuchWrap)");
    EXPECT_THROW(unknown->DeriveKey(16, ByteVector{1, 2, 3}), InvalidOID);
    EXPECT_TRUE(GetKDF("X942-PRF(KeyWrap.TDEA)")->DeriveKey(0, ByteVector{1}).empty());
}

TEST(KDF, IsMadeByNameOrRefusesTheWholeName)
{
    // "Raw" is answered with null and not with an exception, even when an argument follows.
    // Callers must test for null before they use the result.
    EXPECT_EQ(GetKDF("Raw"), nullptr);
    EXPECT_EQ(GetKDF("Raw(SHA-1)"), nullptr);
    // These have too few or too many arguments or an unknown name. X942PRF without the hyphen is
    // what Name returns, but GetKDF does not take it, so the name of that KDF cannot be used to
    // make another.
    for (const char* name : {"KDF1", "KDF1(SHA-1,SHA-1)", "KDF3(SHA-1)", "X942-PRF", "X942PRF(KeyWrap.TDEA)"}) {
        EXPECT_THROW_TEXT(GetKDF(name), AlgorithmNotFound, std::string("Could not find any algorithm ") + name);
    }
    // The hash is looked up while the KDF is made, so a wrong hash name fails here already, unlike
    // a wrong key wrap.
    EXPECT_THROW(GetKDF("KDF2(NoSuchHash)"), AlgorithmNotFound);

    const std::unique_ptr<KDF> kdf = GetKDF("KDF2(SHA-256)");
    EXPECT_EQ(kdf->Name(), "KDF2(SHA-256)");
    EXPECT_EQ(GetKDF("KDF1(SHA-1)")->Name(), "KDF1(SHA-1)");
    const std::unique_ptr<KDF> clone = kdf->Clone();
    EXPECT_EQ(clone->Name(), "KDF2(SHA-256)");
    // 40 bytes take two SHA-256 digests, so the comparison goes beyond the first block of output.
    EXPECT_EQ(clone->DeriveKey(40, ByteVector{9}, ByteVector{8}), kdf->DeriveKey(40, ByteVector{9}, ByteVector{8}));
}

TEST(MGF1, XorsTheMaskOfRFC8017IntoTheOutput)
{
    RandomData random;
    for (const char* hash : {"SHA-1", "SHA-256"}) {
        for (const size_t length : {0u, 1u, 20u, 107u, 300u}) {
            SCOPED_TRACE(std::string(hash) + ", " + std::to_string(length));
            const ByteVector seed = random.Bytes(20);
            ByteVector mask;
            // The model appends the digests of seed and counter, counting from 0, until there are
            // enough bytes, and cuts off the surplus. For SHA-1 and 107 bytes it takes six
            // digests, 120 bytes, and drops 13.
            for (uint32_t counter = 0; mask.size() < length; ++counter) {
                const ByteVector block = OpenSSL::Digest(hash, Joined(seed, BigEndian(counter)));
                mask.insert(mask.end(), block.begin(), block.end());
            }
            mask.resize(length);

            // Mask combines its bytes with what the buffer holds instead of overwriting it.
            // Starting from random bytes shows this, and a second XOR with the original leaves the
            // mask alone.
            const ByteVector original = random.Bytes(length);
            ByteVector out = original;
            MGF1(GetHashFunction(hash)).Mask(seed, out);
            for (size_t i = 0; i < length; ++i) out[i] ^= original[i];
            EXPECT_EQ(ToHex(out), ToHex(mask));
        }
    }
    EXPECT_THROW_TEXT(MGF1(nullptr), std::invalid_argument, "MGF1 given null hash object");
}
