/*
 * Derives 16 bytes from the passphrase with PBKDF1 and splits them into key and IV. The
 * constructor admits two ciphers and three hashes, and the table gives an arc to every pairing of
 * them, which OID looks up. SetKey uses the salt and count that NewParameters or DecodeParameters
 * has stored, so one of these must run first.
 */
#include "Cryptography/Cipher/PBEPKCS5.h"

#include "Cryptography/Cipher/PBKDFPKCS5.h"

#include <algorithm>
#include <array>

namespace ZARNBase {
namespace {

constexpr size_t SaltLength = 8;
constexpr size_t DerivedLength = 16; // An 8-byte key, then an 8-byte IV.

struct Scheme {
    std::string_view cipher;
    std::string_view hash;
    uint32_t arc; // Under pkcs-5, 1.2.840.113549.1.5.
};

// A cipher or hash added to the constructor's checks needs its rows here too, or OID throws for
// the new pairs.
constexpr std::array<Scheme, 6> Schemes = {{
    {"DES", "MD2", 1},
    {"DES", "MD5", 3},
    {"DES", "SHA-1", 10},
    {"RC2", "MD2", 4},
    {"RC2", "MD5", 6},
    {"RC2", "SHA-1", 11},
}};

} // namespace

PBEPKCS5::PBEPKCS5(std::unique_ptr<BlockCipher> cipher, std::unique_ptr<HashFunction> hash, CipherDirection direction)
    : PBE(direction, std::move(cipher), std::move(hash))
{
    const std::string cipherName = m_cipher->Name();
    const std::string hashName = m_hash->Name();
    if (cipherName != "DES" && cipherName != "RC2") {
        throw std::invalid_argument("PBE PKCS#5 v1.5 - invalid cipher - " + cipherName);
    }
    if (hashName != "MD2" && hashName != "MD5" && hashName != "SHA-1") {
        throw std::invalid_argument("PBE PKCS#5 v1.5 - invalid hash - " + hashName);
    }
}

void PBEPKCS5::SetKey(std::string_view passphrase)
{
    // PBKDF1 gives no more than one hash, and 16 bytes fit each admitted one: MD2 and MD5 give
    // exactly 16, SHA-1 gives 20.
    const SecureBuffer derived = PBKDFPKCS5(m_hash->Clone()).Derive(DerivedLength, passphrase, m_salt, m_iterations);
    const ByteSpan halves = derived;
    m_key.Set(halves.first(DerivedLength / 2));
    m_iv.Set(halves.last(DerivedLength / 2));
}

void PBEPKCS5::NewParameters(RandomNumberGenerator& rng)
{
    m_iterations = NewIterations;
    m_salt = rng.Generate(SaltLength);
}

void PBEPKCS5::DecodeParameters(DataSource& source)
{
    DecodeSaltAndIterations(source);
    // The shared decoder takes a salt of any length, so this scheme's fixed length is checked
    // here.
    if (m_salt.size() != SaltLength) throw DecodingError("PBE PKCS#5 v1.5 - encoded salt is not 8 octets");
}

ZARNBase::OID PBEPKCS5::OID() const
{
    const auto found = std::ranges::find_if(Schemes, [&](const Scheme& scheme) {
        return scheme.cipher == m_cipher->Name() && scheme.hash == m_hash->Name();
    });
    if (found == Schemes.end()) throw InternalError("PBE PKCS#5 v1.5 - unknown OID");
    // MD5 with DES has arc 3, which makes 1.2.840.113549.1.5.3.
    return {ZARNBase::OID("1.2.840.113549.1.5"), found->arc};
}

} // namespace ZARNBase
