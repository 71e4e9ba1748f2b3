#pragma once

#include "Cryptography/Cipher/PBE.h"

namespace ZARNBase {

/// PBES1 (RFC 8018, section 6.1): key and IV are the two halves of 16 bytes of PBKDF1, for DES or RC2 with MD2, MD5
/// or SHA-1, named "PBE-PKCS5v15(MD5,DES/CBC)". The parameters carry an 8-byte salt and the iteration count.
class PBEPKCS5 final : public PBE {
public:
    /// \throws std::invalid_argument for another cipher or hash.
    PBEPKCS5(std::unique_ptr<BlockCipher> cipher, std::unique_ptr<HashFunction> hash, CipherDirection direction);

    std::string Name() const override { return "PBE-PKCS5v15(" + m_cipher->Name() + "," + m_hash->Name() + ")"; }

    void SetKey(std::string_view passphrase) override;
    void NewParameters(RandomNumberGenerator& rng) override;
    SecureBuffer EncodeParameters() const override { return EncodeSaltAndIterations(); }
    void DecodeParameters(DataSource& source) override;
    /// \throws InternalError for a pair that has none, such as DES with SHA-256.
    ZARNBase::OID OID() const override;
};

} // namespace ZARNBase
