#pragma once

#include "Cryptography/Cipher/PBE.h"

namespace ZARNBase {

/// PBES2 (RFC 8018, section 6.2) with PBKDF2 over HMAC(SHA-1) and AES, DES or TDEA in CBC mode, named
/// "PBE-PKCS5v20(SHA-1,AES-256/CBC)". The parameters carry the salt, the iteration count, the key length and the IV.
class PBEPKCS52 final : public PBE {
public:
    /// For encryption. \throws std::invalid_argument for another cipher or hash.
    PBEPKCS52(std::unique_ptr<BlockCipher> cipher, std::unique_ptr<HashFunction> hash);
    /// For decryption, with the cipher that the parameters name. \throws as DecodeParameters does.
    explicit PBEPKCS52(DataSource& parameters);

    std::string Name() const override { return "PBE-PKCS5v20(" + m_cipher->Name() + "," + m_hash->Name() + ")"; }

    void SetKey(std::string_view passphrase) override;
    /// Also a random IV, and the cipher's longest key.
    void NewParameters(RandomNumberGenerator& rng) override;
    /// Always with the key length, and never with a pseudo-random function, which stands for HMAC(SHA-1).
    SecureBuffer EncodeParameters() const override;
    /// A key length of 0 or none stands for the cipher's longest key.
    /// \throws DecodingError; InvalidKeyLength for a key length that the cipher does not take, before any work.
    void DecodeParameters(DataSource& source) override;
    ZARNBase::OID OID() const override;

private:
    uint32_t m_keyLength = 0;
};

} // namespace ZARNBase
