#pragma once

#include "Cryptography/Cipher/PBE.h"

namespace ZARNBase {

/// The password-based encryption of PKCS #12 (RFC 7292, appendix C): key and IV from its key derivation with
/// SHA-1, for TDEA with 24- or 16-byte keys (or RC4), named "PBE-PKCS12(SHA-1,TDEA-192/CBC)". The parameters carry
/// the salt and the iteration count.
class PBEPKCS12 final : public PBE {
public:
    /// \param keyLength  In bytes.
    /// \throws std::invalid_argument for another cipher or hash, or a key length that has no OID.
    PBEPKCS12(std::unique_ptr<BlockCipher> cipher, uint32_t keyLength, std::unique_ptr<HashFunction> hash,
              CipherDirection direction);

    /// With the key length in bytes, such as "PBE-PKCS12(SHA-1,TDEA-24/CBC)".
    std::string Name() const override;

    void SetKey(std::string_view passphrase) override;
    void NewParameters(RandomNumberGenerator& rng) override;
    SecureBuffer EncodeParameters() const override { return EncodeSaltAndIterations(); }
    /// Takes a salt of any length.
    void DecodeParameters(DataSource& source) override { DecodeSaltAndIterations(source); }
    ZARNBase::OID OID() const override;

private:
    uint32_t m_keyLength;
};

} // namespace ZARNBase
