/*
 * Derives both the key and the IV from the passphrase, the salt and the iteration count, and maps
 * the cipher and key length to the scheme's OID. The table of schemes serves twice: the
 * constructor uses it to refuse pairs without an OID, and OID uses it to find the last arc.
 * NewParameters or DecodeParameters has to come before SetKey, since the derivation refuses the
 * initial iteration count of 0.
 */
#include "Cryptography/Cipher/PBEPKCS12.h"

#include "Common/Runtime/Text.h"
#include "Cryptography/Cipher/PKCS12PBKDF.h"

#include <algorithm>
#include <array>
#include <optional>

namespace ZARNBase {
namespace {

constexpr size_t SaltLength = 8;

struct Scheme {
    std::string_view cipher;
    uint32_t keyLength;
    uint32_t arc; // Under pkcs-12PbeIds, 1.2.840.113549.1.12.1.
};

constexpr std::array<Scheme, 4> Schemes = {{
    {"RC4", 16, 1},
    {"RC4", 5, 2},
    {"TDEA", 24, 3},
    {"TDEA", 16, 4},
}};

// Both the name and the length must match: TDEA with 16 bytes gives 4, TDEA with 8 bytes gives
// nothing.
std::optional<uint32_t> ArcOf(std::string_view cipher, uint32_t keyLength)
{
    const auto found = std::ranges::find_if(
        Schemes, [&](const Scheme& scheme) { return scheme.cipher == cipher && scheme.keyLength == keyLength; });
    if (found == Schemes.end()) return std::nullopt;
    return found->arc;
}

} // namespace

PBEPKCS12::PBEPKCS12(std::unique_ptr<BlockCipher> cipher, uint32_t keyLength, std::unique_ptr<HashFunction> hash,
                     CipherDirection direction)
    : PBE(direction, std::move(cipher), std::move(hash)), m_keyLength(keyLength)
{
    if (m_cipher->Name() != "RC4" && m_cipher->Name() != "TDEA") {
        throw std::invalid_argument("PBE PKCS#12 - unknown Cipher " + m_cipher->Name());
    }
    if (m_hash->Name() != "SHA-1") throw std::invalid_argument("PBE PKCS#12 - unknown hash " + m_hash->Name());
    if (!ArcOf(m_cipher->Name(), m_keyLength)) {
        throw std::invalid_argument("PBE PKCS#12 - invalid key length " + ToString(m_keyLength));
    }
}

std::string PBEPKCS12::Name() const
{
    return Join({"PBE-PKCS12(", m_hash->Name(), ",", m_cipher->Name(), "-", ToString(m_keyLength), "/CBC)"});
}

void PBEPKCS12::SetKey(std::string_view passphrase)
{
    PKCS12PBKDF pbkdf(m_hash->Clone());
    // A new PKCS12PBKDF derives key material, so the key comes first; the IV then differs through
    // the diversifier alone, as the other inputs are the same.
    m_key = pbkdf.Derive(m_keyLength, passphrase, m_salt, m_iterations);
    pbkdf.SetDiversifier(PKCS12PBKDF::IV);
    m_iv = pbkdf.Derive(m_cipher->BlockSize(), passphrase, m_salt, m_iterations);
}

void PBEPKCS12::NewParameters(RandomNumberGenerator& rng)
{
    m_iterations = NewIterations;
    m_salt = rng.Generate(SaltLength);
}

ZARNBase::OID PBEPKCS12::OID() const
{
    // The constructor has already refused pairs without an arc, so this finds one; TDEA with 24
    // bytes gives 1.2.840.113549.1.12.1.3.
    const std::optional<uint32_t> arc = ArcOf(m_cipher->Name(), m_keyLength);
    if (!arc) throw InternalError("PBE PKCS#12 - OID has run out of options");
    return {ZARNBase::OID("1.2.840.113549.1.12.1"), *arc};
}

} // namespace ZARNBase
