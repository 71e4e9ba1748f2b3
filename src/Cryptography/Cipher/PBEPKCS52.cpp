/*
 * Derives the key with PBKDF2 and takes the IV from the parameters instead of from the passphrase.
 * An encrypting object gets its cipher and hash from the caller and the rest from NewParameters; a
 * decrypting one starts without a cipher or hash and gets both from DecodeParameters.
 * EncodeParameters and DecodeParameters mirror each other: one SEQUENCE with the key derivation
 * first and the encryption second. SetKey works from the stored salt, count and key length, so it
 * must follow whichever method set them.
 */
#include "Cryptography/Cipher/PBEPKCS52.h"

#include "Common/ASN1/AlgorithmIdentifier.h"
#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/ASN1/OIDNames.h"
#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Runtime/Text.h"
#include "Cryptography/Cipher/PKCS52PBKDF.h"
#include "Cryptography/MAC/HMAC.h"

#include <algorithm>
#include <array>

namespace ZARNBase {
namespace {

// These names also form the OID names: EncodeParameters appends "/CBC" to one, and
// DecodeParameters splits it off again.
constexpr std::array<std::string_view, 5> Ciphers = {"AES-128", "AES-192", "AES-256", "DES", "TDEA"};
constexpr std::string_view Hash = "SHA-1";
constexpr size_t NewSaltLength = 12;
constexpr size_t ShortestSalt = 8; // RFC 8018, 4.1

bool IsKnownCipher(std::string_view name)
{
    return std::ranges::find(Ciphers, name) != Ciphers.end();
}

} // namespace

PBEPKCS52::PBEPKCS52(std::unique_ptr<BlockCipher> cipher, std::unique_ptr<HashFunction> hash)
    : PBE(CipherDirection::Encrypt, std::move(cipher), std::move(hash))
{
    if (!IsKnownCipher(m_cipher->Name()))
        throw std::invalid_argument("PBE PKCS#5 - invalid cipher " + m_cipher->Name());
    if (m_hash->Name() != Hash) throw std::invalid_argument("PBE PKCS#5 - invalid digest " + m_hash->Name());
}

// The base gets null pointers, which DecodeParameters replaces or else throws, so no constructed
// object keeps them. The class is final, so the virtual call made here is its own.
PBEPKCS52::PBEPKCS52(DataSource& parameters) : PBE(CipherDirection::Decrypt, nullptr, nullptr)
{
    DecodeParameters(parameters);
}

void PBEPKCS52::SetKey(std::string_view passphrase)
{
    PKCS52PBKDF pbkdf(std::make_unique<HMAC>(m_hash->Clone()));
    // The count is 0 until parameters are set, and Derive refuses 0.
    m_key = pbkdf.Derive(m_keyLength, passphrase, m_salt, m_iterations);
}

void PBEPKCS52::NewParameters(RandomNumberGenerator& rng)
{
    m_iterations = NewIterations;
    // Derivation and encoding both use this length; for AES-256 it is 32 bytes.
    m_keyLength = static_cast<uint32_t>(m_cipher->KeyLengthSpecification().maximum);
    m_salt = rng.Generate(NewSaltLength);
    m_iv = rng.Generate(m_cipher->BlockSize());
}

SecureBuffer PBEPKCS52::EncodeParameters() const
{
    DEREncoder encoder;
    encoder.BeginConstructed(ASN1Tag::Sequence)
        .BeginConstructed(ASN1Tag::Sequence)
        .Encode(StringToOID("PKCS5.PBKDF2"))
        .BeginConstructed(ASN1Tag::Sequence)
        .EncodeString(m_salt, ASN1Tag::OctetString)
        .EncodeUInt32(m_iterations)
        .EncodeUInt32(m_keyLength)
        .EndConstructed()
        .EndConstructed()
        .BeginConstructed(ASN1Tag::Sequence)
        .Encode(StringToOID(m_cipher->Name() + "/CBC"))
        .EncodeString(m_iv, ASN1Tag::OctetString)
        .EndConstructed()
        .EndConstructed();
    return encoder.TakeContents();
}

// Decodes and checks everything in local variables and assigns the members at the end, so refused
// parameters leave the object as it was. The key is not touched: SetKey has to follow.
void PBEPKCS52::DecodeParameters(DataSource& source)
{
    AlgorithmIdentifier kdf;
    AlgorithmIdentifier encryption;
    BERDecoder(source).BeginConstructed(ASN1Tag::Sequence).Decode(kdf).Decode(encryption).EndConstructed();

    if (!OIDEqualsName(kdf.oid, "PKCS5.PBKDF2")) {
        throw DecodingError("PBE PKCS#5 - unknown KDF algorithm " + kdf.oid.AsString());
    }
    SecureBuffer salt;
    uint32_t iterations = 0;
    // 0 stands for "absent" until the cipher is known, which is why a 0 that is present has to be
    // refused below.
    uint32_t keyLength = 0;
    BERDecoder kdfParameters(kdf.parameters);
    BERDecoder fields = kdfParameters.BeginConstructed(ASN1Tag::Sequence);
    fields.DecodeString(salt, ASN1Tag::OctetString);
    iterations = DecodeCount(fields);
    // An absent key length is the cipher's; a present one is not 0 (RFC 8018, A.2).
    if (fields.PeekObject().Is(ASN1Tag::Integer, ASN1Class::Universal)) {
        keyLength = DecodeCount(fields);
        if (keyLength == 0) throw DecodingError("PBE PKCS#5 - key length of 0");
    }
    // A field that is not the key length waits pushed back, where ending the SEQUENCE would not see it: such as a
    // pseudo-random function (RFC 8018, A.2), which this reader does not take, not even the default HMAC-SHA-1.
    if (fields.HasMoreItems()) throw DecodingError("PBE PKCS#5 - unknown field in the PBKDF2 parameters");
    fields.EndConstructed();
    if (kdfParameters.HasMoreItems()) throw DecodingError("PBE PKCS#5 - data after the PBKDF2 parameters");

    // The OID's name has the form "AES-256/CBC", which splits into the cipher and the mode.
    const std::string specification = OIDToString(encryption.oid);
    const std::vector<std::string> parts = SplitOn(specification, '/');
    if (parts.size() != 2) throw DecodingError("PBE PKCS#5 - invalid cipher specification " + specification);
    if (!IsKnownCipher(parts[0]) || parts[1] != "CBC") {
        throw DecodingError("PBE PKCS#5 - don't know parameter format for " + specification);
    }
    SecureBuffer iv;
    // The IV is the whole of the encryption parameters. Its length is left to BeginMessage, which
    // throws InvalidIVLength if it does not suit the cipher.
    BERDecoder(encryption.parameters).DecodeString(iv, ASN1Tag::OctetString).ExpectEnd();

    std::unique_ptr<BlockCipher> cipher = GetBlockCipher(parts[0]);
    std::unique_ptr<HashFunction> hash = GetHashFunction(Hash);
    // The default has to wait for the cipher object: without a key length, AES-128 gets 16 bytes
    // and AES-256 gets 32.
    if (keyLength == 0) keyLength = static_cast<uint32_t>(cipher->KeyLengthSpecification().maximum);
    // The length comes from a file: a key that the cipher cannot take is not worth deriving.
    if (!cipher->KeyLengthSpecification().Accepts(keyLength)) throw InvalidKeyLength(cipher->Name(), keyLength);
    if (salt.size() < ShortestSalt) throw DecodingError("PBE PKCS#5 - encoded salt is too small");
    // DecodeCount lets through counts up to 32 bits; this narrows them before SetKey can spend
    // time on one.
    CheckIterations(iterations);

    // Nothing below decodes or checks, so the members change together.
    m_cipher = std::move(cipher);
    m_hash = std::move(hash);
    m_salt = std::move(salt);
    m_iterations = iterations;
    m_keyLength = keyLength;
    m_iv = std::move(iv);
}

ZARNBase::OID PBEPKCS52::OID() const
{
    return StringToOID("PBE-PKCS5v20");
}

} // namespace ZARNBase
