#pragma once

#include "Cryptography/KeyAgreement/KDF.h"

namespace ZARNBase {

/// The key derivation of ANSI X9.42 (RFC 2631, section 2.1.2); the parameter is its partyAInfo.
class X942PRF final : public KDF {
public:
    /// \param keyWrapAlgorithm  A name with an OID, or a dotted OID. Any other text makes deriving a key fail.
    explicit X942PRF(std::string_view keyWrapAlgorithm);

    std::string Name() const override { return "X942PRF(" + m_keyWrapOID + ")"; }
    std::unique_ptr<KDF> Clone() const override { return std::make_unique<X942PRF>(*this); }

private:
    SecureBuffer Derive(size_t keyLength, ByteSpan secret, ByteSpan parameter) override;

    std::string m_keyWrapOID;
};

} // namespace ZARNBase
