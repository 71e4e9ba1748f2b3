/*
 * Writes private keys as DER, plain or encrypted, and reads them back from DER or PEM. Reading
 * runs in stages: LoadPKCS8PrivateKey calls DecodePKCS8, which has ReadContainer strip any PEM
 * armour and SplitEncryptedPKCS8 tell the two forms apart, decrypts if the flag says so, and
 * leaves the plain structure to ReadPrivateKeyInfo. Two algorithm identifiers travel through this
 * path and must not be mixed up: that of the encryption, used up inside DecodePKCS8, and that of
 * the key, which goes on to MakePrivateKey.
 */
#include "Certificates/PKCS8.h"

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/ASN1/OIDNames.h"
#include "Common/Codecs/PEM.h"
#include "Common/Pipes/Channel.h"
#include "Common/Pipes/MemoryDataSource.h"
#include "Common/Runtime/Exceptions.h"
#include "Common/Runtime/Text.h"
#include "Cryptography/Cipher/PBELookup.h"
#include "Cryptography/PublicKey/KeyFactory.h"

namespace ZARNBase {
namespace {

constexpr std::string_view DecodingFailed = "PKCS#8 - private key decoding failed";
constexpr std::string_view PlainLabel = "PRIVATE KEY";
constexpr std::string_view EncryptedLabel = "ENCRYPTED PRIVATE KEY";

// Reads in chunks of up to 4096 bytes until a read yields nothing, so the length need not be known
// beforehand.
SecureBuffer ReadToEnd(DataSource& source)
{
    SecureBuffer bytes;
    SecureArray<uint8_t, 4096> chunk;
    while (const size_t count = source.Read(chunk)) bytes.Append(ByteSpan(chunk.data(), count));
    return bytes;
}

/// The privateKey bits of a PrivateKeyInfo; what follows them (the attributes) is skipped.
SecureBuffer ReadPrivateKeyInfo(ByteSpan der, AlgorithmIdentifier& algorithm)
{
    SecureBuffer keyBits;
    BERDecoder(der)
        .BeginConstructed(ASN1Tag::Sequence)
        .DecodeAndCheck(0, "PKCS#8 - unknown version number")
        .Decode(algorithm)
        .DecodeString(keyBits, ASN1Tag::OctetString)
        .SkipRemaining();
    // A zero-length OCTET STRING decodes without error, so it has to be turned away here.
    if (keyBits.empty()) throw DecodingError(DecodingFailed);
    return keyBits;
}

/// The DER of a container in either form, and whether it is encrypted; `algorithm` receives the encryption's.
SecureBuffer ReadContainer(DataSource& source, std::string_view password, AlgorithmIdentifier& algorithm,
                           bool& encrypted)
{
    if (source.EndOfData()) throw PKCS8Exception("PKCS#8 - no key data found");
    // Both tests come before anything is consumed, since the chosen branch needs the source from
    // its start. PEM wins if both match.
    if (LooksLikeDER(source) && !PEMMatches(source)) {
        return SplitEncryptedPKCS8(source, password, algorithm, encrypted);
    }
    std::string label;
    SecureBuffer der = PEMDecode(source, label);
    // The label alone settles that the key is plain: a password given for it is ignored, and
    // `algorithm` stays untouched.
    if (label == PlainLabel) {
        encrypted = false;
        return der;
    }
    if (label != EncryptedLabel) throw PKCS8Exception("PKCS#8 - unknown PEM label " + label);
    MemoryDataSource inner(der);
    // With an empty password even this label yields `encrypted` false. ReadPrivateKeyInfo then
    // meets a SEQUENCE where it wants the version, and decoding fails there.
    return SplitEncryptedPKCS8(inner, password, algorithm, encrypted);
}

} // namespace

SecureBuffer EncodePKCS8(const PrivateKey& key)
{
    return DEREncoder()
        .BeginConstructed(ASN1Tag::Sequence)
        .EncodeUInt32(0)
        .Encode(key.PKCS8AlgorithmIdentifier())
        .EncodeString(key.PKCS8KeyBits(), ASN1Tag::OctetString)
        .EndConstructed()
        .TakeContents();
}

SecureBuffer EncryptPKCS8(const PrivateKey& key, RandomNumberGenerator& rng, std::string_view password,
                          std::string_view pbeName)
{
    std::unique_ptr<PBE> pbe = GetPBE(pbeName.empty() ? DefaultPKCS8PBE : pbeName);
    // The parameters must exist before SetKey, because the key is derived from the password
    // together with the salt and iteration count.
    pbe->NewParameters(rng);
    pbe->SetKey(password);
    // Taken while `pbe` is still owned here; the next statement moves it into the channel.
    const AlgorithmIdentifier encryption(pbe->OID(), pbe->EncodeParameters());
    const SecureBuffer encrypted = RunThroughChannel(std::move(pbe), EncodePKCS8(key));
    return DEREncoder()
        .BeginConstructed(ASN1Tag::Sequence)
        .Encode(encryption)
        .EncodeString(encrypted, ASN1Tag::OctetString)
        .EndConstructed()
        .TakeContents();
}

SecureBuffer SplitEncryptedPKCS8(DataSource& source, std::string_view password, AlgorithmIdentifier& algorithm,
                                 bool& encrypted)
{
    SecureBuffer der = ReadToEnd(source);
    if (der.empty()) throw PKCS8Exception("PKCS#8 - no key data found");
    encrypted = false;
    if (password.empty()) return der;

    // Decoded into locals, so that a failure halfway leaves the caller's `algorithm` as it was.
    AlgorithmIdentifier encryption;
    SecureBuffer encryptedData;
    BERDecoder outer(der);
    try {
        BERDecoder fields = outer.BeginConstructed(ASN1Tag::Sequence);
        fields.Decode(encryption).DecodeString(encryptedData, ASN1Tag::OctetString);
        // Not a plain container either, whose fields would not have matched: a damaged encrypted one.
        if (fields.HasMoreItems()) throw InvalidState("PKCS#8 - data after the encrypted key");
    } catch (const DecodingError&) {
        // The usual way out for a plain key: its first field is the INTEGER version, not the
        // SEQUENCE of an AlgorithmIdentifier, so decoding `encryption` throws and the bytes go
        // back whole.
        return der;
    }
    algorithm = std::move(encryption);
    encrypted = true;
    return encryptedData;
}

SecureBuffer DecodePKCS8(DataSource& source, std::string_view password, AlgorithmIdentifier& algorithm)
{
    try {
        AlgorithmIdentifier encryption;
        bool encrypted = false;
        SecureBuffer der = ReadContainer(source, password, encryption, encrypted);
        if (encrypted) {
            // Salt, iteration count and the like come from the container, so SetKey follows
            // directly, without NewParameters.
            MemoryDataSource parameters(encryption.parameters);
            std::unique_ptr<PBE> pbe = GetPBEByOID(encryption.oid, parameters);
            pbe->SetKey(password);
            der = RunThroughChannel(std::move(pbe), der);
        }
        return ReadPrivateKeyInfo(der, algorithm);
    } catch (const DecodingError&) {
        // Replaces the message of the stage that failed, so bad structure and bad padding read
        // alike to the caller.
        throw DecodingError(DecodingFailed);
    }
}

std::unique_ptr<PrivateKey> LoadPKCS8PrivateKey(DataSource& source, RandomNumberGenerator& rng,
                                                std::string_view password)
{
    AlgorithmIdentifier algorithm;
    const SecureBuffer keyBits = DecodePKCS8(source, password, algorithm);
    const std::string name = OIDToString(algorithm.oid);
    if (name.empty() || name == algorithm.oid.AsString()) {
        throw PKCS8Exception("PKCS#8 - unknown algorithm OID - " + algorithm.oid.AsString());
    }
    return MakePrivateKey(algorithm, keyBits, rng);
}

} // namespace ZARNBase
