/*
 * Translates between signature algorithm identifiers and the encoding names, such as
 * "EMSA3(SHA-256)", that signers and verifiers take. For verification, EncodingFor derives the
 * name from the identifier, the key's algorithm and, where needed, a digest given separately; no
 * name means that the signature does not count as good. For signing, ChooseSigner goes the other
 * way and picks the encoding by the kind of key, then returns the signer together with the
 * identifier to write beside its signatures.
 */
#include "Certificates/X509/SignatureScheme.h"

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/OIDNames.h"
#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Algorithms/HashFunction.h"
#include "Common/Runtime/Text.h"
#include "Cryptography/Signature/PublicKeyVerifier.h"

#include <optional>

namespace ZARNBase {
namespace {

constexpr std::string_view RSA = "RSA";
constexpr std::string_view PSSName = "RSA/PSS-MGF1";
// id-mgf1 (RFC 8017, B.2.1), which the OID name table does not name.
constexpr std::string_view MGF1 = "1.2.840.113549.1.1.8";
// RFC 4055, 3.1: SHA-1 for the hash and for MGF1, and the trailer 0xBC, unless the parameters say otherwise.
constexpr std::string_view DefaultPSSHash = "SHA-1";
constexpr uint32_t TrailerBC = 1;

std::string EncodingOf(std::string_view emsa, std::string_view hash)
{
    return Join({emsa, "(", hash, ")"});
}

AlgorithmIdentifier DecodedIdentifier(ByteSpan encoding)
{
    AlgorithmIdentifier identifier;
    // ExpectEnd refuses bytes after the identifier, which would otherwise go unnoticed.
    BERDecoder(encoding).Decode(identifier).ExpectEnd();
    return identifier;
}

/// The EMSA4 that RSASSA-PSS-params (RFC 4055, 3.1) name, or nothing for what EMSA4 cannot do: a mask generation
/// other than MGF1 over the same hash, or another trailer.
std::optional<std::string> PSSEncoding(ByteSpan parameters)
{
    // An omitted field keeps its default, so an empty SEQUENCE gives "EMSA4(SHA-1)". Parameters
    // that name SHA-256 as the hash but omit the mask generation leave maskHash at SHA-1, and the
    // mismatch gives nothing.
    std::string hash(DefaultPSSHash);
    std::string maskHash(DefaultPSSHash);
    uint32_t trailer = TrailerBC;

    BERDecoder whole(parameters);
    BERDecoder fields = whole.BeginConstructed(ASN1Tag::Sequence);
    uint32_t nextTag = 0;
    while (fields.HasMoreItems()) {
        const BERObject field = fields.NextObject();
        // Fields may be missing but must come in rising order, each at most once. After tags 0 and
        // 2, nextTag is 3, so a second 2 or a late 1 is malformed.
        if (field.tagClass != ASN1Class::Explicit || field.type < nextTag || field.type > 3) {
            throw DecodingError("RSASSA-PSS - malformed parameters");
        }
        nextTag = field.type + 1;
        BERDecoder value(field);
        switch (field.type) {
        case 0: {
            AlgorithmIdentifier algorithm;
            value.Decode(algorithm);
            hash = OIDToString(algorithm.oid);
            break;
        }
        case 1: {
            AlgorithmIdentifier generation;
            value.Decode(generation);
            if (generation.oid != OID(MGF1)) return std::nullopt;
            // The parameters of MGF1 are themselves an algorithm identifier, that of its hash.
            maskHash = OIDToString(DecodedIdentifier(generation.parameters).oid);
            break;
        }
        case 2: {
            // EMSA4 finds the salt whatever its length.
            uint32_t saltLength = 0;
            // The length is read only to consume and check the field, so that ExpectEnd below
            // finds nothing left.
            value.DecodeUInt32(saltLength);
            break;
        }
        default: value.DecodeUInt32(trailer);
        }
        value.ExpectEnd();
    }
    fields.EndConstructed();
    whole.ExpectEnd();
    if (maskHash != hash || trailer != TrailerBC) return std::nullopt;
    return EncodingOf("EMSA4", hash);
}

/// The encoding method that verifies the algorithm's signatures by the key, or nothing.
std::optional<std::string> EncodingFor(const PublicKey& key, const AlgorithmIdentifier& algorithm,
                                       std::string_view digestName)
{
    const std::string keyName = key.AlgorithmName();
    const std::string name = OIDToString(algorithm.oid);
    // This must come before the general split at '/', which would take "PSS-MGF1" for the encoding
    // and lose the hash.
    if (name == PSSName) {
        if (keyName != RSA) return std::nullopt;
        // Parameters in the identifier take precedence over digestName, which is consulted only if
        // there are none.
        if (!algorithm.parameters.empty()) return PSSEncoding(algorithm.parameters);
        if (digestName.empty()) return std::nullopt;
        return EncodingOf("EMSA4", digestName);
    }
    // RFC 3370, 3.2: a CMS signer may name the key's algorithm alone, and then signs with PKCS #1 v1.5.
    if (name == RSA) {
        if (keyName != RSA || digestName.empty()) return std::nullopt;
        return EncodingOf("EMSA3", digestName);
    }
    // Other names have the form that SignatureAlgorithmOf composes: "ECDSA/EMSA1(SHA-256)" splits
    // into the key's algorithm and the encoding. An ECDSA name with a DSA key gives nothing, as
    // does a name without a slash.
    const std::vector<std::string> parts = SplitOn(name, '/');
    if (parts.size() != 2 || parts[0] != keyName) return std::nullopt;
    return parts[1];
}

} // namespace

SignatureFormat SignatureFormatOf(const PublicKey& key)
{
    // DSA and ECDSA signatures consist of two integers, which X.509 wraps in a DER SEQUENCE; an
    // RSA signature is a single value and needs no wrapping.
    return key.MessageParts() > 1 ? SignatureFormat::DER : SignatureFormat::Plain;
}

bool VerifySignature(const PublicKey& key, const AlgorithmIdentifier& algorithm, ByteSpan message, ByteSpan signature,
                     std::string_view digestName)
{
    const std::optional<std::string> encoding = EncodingFor(key, algorithm, digestName);
    // An unusable algorithm is an ordinary false, while malformed PSS parameters leave EncodingFor
    // as an exception, so callers have to be ready for both.
    if (!encoding) return false;
    return PublicKeyVerifier(key, *encoding, SignatureFormatOf(key)).VerifyMessage(message, signature);
}

bool SignatureHasParameters(const PublicKey& key)
{
    const std::string name = key.AlgorithmName();
    return name != "ECDSA" && name != "DSA";
}

AlgorithmIdentifier SignatureAlgorithmOf(const PublicKey& key, std::string_view encoding, bool withParameters)
{
    // An RSA key with "EMSA3(SHA-256)" looks up "RSA/EMSA3(SHA-256)", the same form that
    // EncodingFor takes apart.
    const OID oid = StringToOID(Join({key.AlgorithmName(), "/", encoding}));
    if (!withParameters) return {oid, AlgorithmIdentifier::ParameterEncoding::NoParameters};
    return {oid, key.AlgorithmIdentifier().parameters};
}

std::unique_ptr<PublicKeySigner> ChooseSigner(const PrivateKey& key, std::string_view hashName,
                                              AlgorithmIdentifier& algorithm, bool withParameters)
{
    const std::unique_ptr<HashFunction> hash = GetHashFunction(hashName);
    // The digest must fit into the key's input whole: SHA-256 gives 32 bytes, so MaxInputBits must
    // be at least 256.
    if (key.MaxInputBits() < 8 * hash->OutputLength()) {
        throw std::invalid_argument("X.509 - key is too small for chosen hash function");
    }
    const std::string keyName = key.AlgorithmName();
    std::string_view emsa;
    if (keyName == RSA) {
        emsa = "EMSA3";
    } else if (keyName == "DSA" || keyName == "ECDSA") {
        emsa = "EMSA1";
    } else {
        throw std::invalid_argument(Join({"Unknown X.509 signing key type - ", keyName}));
    }
    const std::string encoding = EncodingOf(emsa, hash->Name());
    // The caller's identifier is assigned only after the checks and the OID lookup have succeeded,
    // so a throw up to here leaves it as it was.
    algorithm = SignatureAlgorithmOf(key, encoding, withParameters);
    return std::make_unique<PublicKeySigner>(key, encoding, SignatureFormatOf(key), SelfCheck::On);
}

} // namespace ZARNBase
