/*
 * Turns encoded keys into key objects and public keys back into DER, choosing the class by the
 * name registered for the algorithm's OID. LoadPublicKey tells DER from PEM, DecodePublicKey
 * splits the structure into algorithm and key bits, and MakePublicKey builds the object from them.
 * EncodePublicKey writes the same structure again. AllowedKeyUsage stands apart and works from a
 * table keyed by algorithm name.
 */
#include "Cryptography/PublicKey/KeyFactory.h"

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/ASN1/OIDNames.h"
#include "Common/Codecs/PEM.h"
#include "Common/Pipes/MemoryDataSource.h"
#include "Cryptography/PublicKey/DHKey.h"
#include "Cryptography/PublicKey/DSAKey.h"
#include "Cryptography/PublicKey/ECDSAKey.h"
#include "Cryptography/PublicKey/RSAKey.h"

namespace ZARNBase {
namespace {

constexpr std::string_view DecodingFailed = "X.509 - public key decoding failed";

struct AlgorithmUsage {
    std::string_view algorithm;
    KeyUsageBits allowed;
};

constexpr KeyUsageBits Signing = KeyUsageBit::DigitalSignature | KeyUsageBit::NonRepudiation;

// The names must equal what AlgorithmName returns, or the key is allowed nothing. KeyCertSign and
// CRLSign are in no row, so a request for them is dropped.
constexpr AlgorithmUsage Usages[] = {
    {"RSA", Signing | KeyUsageBit::KeyEncipherment | KeyUsageBit::DataEncipherment},
    {"DSA", Signing | KeyUsageBit::KeyAgreement},
    {"ECDSA", Signing | KeyUsageBit::KeyAgreement},
    {"DH", KeyUsageBit::KeyAgreement},
    {"ECDH", KeyUsageBit::KeyAgreement},
};

// An OID without a name throws here, whereas a name that the Make functions do not handle makes
// them return null. Through LoadPublicKey the text with the OID is lost, since the error is
// replaced there.
std::string NameOf(const AlgorithmIdentifier& algorithm)
{
    std::string name = OIDToString(algorithm.oid);
    if (name.empty()) throw DecodingError("Unknown algorithm OID - " + algorithm.oid.AsString());
    return name;
}

std::unique_ptr<PublicKey> DecodePublicKey(BERDecoder decoder)
{
    AlgorithmIdentifier algorithm;
    SecureBuffer keyBits;
    decoder.BeginConstructed(ASN1Tag::Sequence)
        .Decode(algorithm)
        .DecodeString(keyBits, ASN1Tag::BitString)
        .EndConstructed();
    if (keyBits.empty()) throw DecodingError(DecodingFailed);
    return MakePublicKey(algorithm, keyBits);
}

} // namespace

std::unique_ptr<PublicKey> MakePublicKey(const AlgorithmIdentifier& algorithm, ByteSpan keyBits)
{
    const std::string name = NameOf(algorithm);
    if (name == "RSA") return std::make_unique<RSAPublicKey>(algorithm, keyBits);
    if (name == "DSA") return std::make_unique<DSAPublicKey>(algorithm, keyBits);
    if (name == "DH") return std::make_unique<DHPublicKey>(algorithm, keyBits);
    if (name == "ECDSA") return std::make_unique<ECDSAPublicKey>(algorithm, keyBits);
    return nullptr;
}

// The generator goes to the RSA, DSA and DH constructors; the one for ECDSA takes none.
std::unique_ptr<PrivateKey> MakePrivateKey(const AlgorithmIdentifier& algorithm, ByteSpan keyBits,
                                           RandomNumberGenerator& rng)
{
    const std::string name = NameOf(algorithm);
    if (name == "RSA") return std::make_unique<RSAPrivateKey>(algorithm, keyBits, rng);
    if (name == "DSA") return std::make_unique<DSAPrivateKey>(algorithm, keyBits, rng);
    if (name == "DH") return std::make_unique<DHPrivateKey>(algorithm, keyBits, rng);
    if (name == "ECDSA") return std::make_unique<ECDSAPrivateKey>(algorithm, keyBits);
    return nullptr;
}

std::unique_ptr<PublicKey> LoadPublicKey(DataSource& source)
{
    try {
        // Both tests look at the source that is decoded next, so they must leave its bytes in
        // place. PEMMatches has the last word where the data also looks like DER; whatever does
        // not look like DER is read as PEM.
        if (LooksLikeDER(source) && !PEMMatches(source)) return DecodePublicKey(BERDecoder(source));
        return DecodePublicKey(BERDecoder(PEMDecodeWithLabel(source, "PUBLIC KEY")));
    } catch (const DecodingError&) {
        throw DecodingError(DecodingFailed);
    }
}

std::unique_ptr<PublicKey> LoadPublicKey(ByteSpan bytes)
{
    // This source ends with the call, so the caller does not learn of bytes that follow the key.
    MemoryDataSource source(bytes);
    return LoadPublicKey(source);
}

SecureBuffer EncodePublicKey(const PublicKey& key)
{
    // The order and the BitString tag must agree with DecodePublicKey.
    return WrapInSequence(
        DEREncoder().Encode(key.AlgorithmIdentifier()).EncodeString(key.KeyBits(), ASN1Tag::BitString).TakeContents());
}

KeyUsageBits AllowedKeyUsage(const PublicKey& key, KeyUsageBits requested)
{
    // RSA allows 0xF000, so a request of 0x8800 gives 0x8000. A result of 0 means that nothing is
    // allowed, although the same value as a request means no constraints.
    const AlgorithmUsage* usage = std::ranges::find(Usages, key.AlgorithmName(), &AlgorithmUsage::algorithm);
    if (usage == std::end(Usages)) return 0;
    return requested == KeyUsageBit::NoConstraints ? usage->allowed : usage->allowed & requested;
}

} // namespace ZARNBase
