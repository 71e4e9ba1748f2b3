#pragma once

#include "Certificates/CVC/CVCSignedObject.h"
#include "Certificates/CVC/CVCString.h"

namespace ZARNBase {

/// What a certificate and a request share: 7F21 { 7F4E { ..., 7F49 key, 5F20 holder reference, ... }, 5F37 }.
class CVCertificateBase : public CVCSignedObject {
public:
    /// The DER of 7F4E around the body.
    SecureBuffer TBSData() const override { return EncodeCVCBody(m_body); }
    /// \throws std::invalid_argument "Can't PEM encode an CVC object" for the format 1.
    SecureBuffer Encode(uint32_t format) const override;

    CVCHolderReference HolderReference() const { return m_holderReference; }
    /// The contents of 7F49 as they were read: see CVCPublicKey.h.
    const SecureBuffer& PublicKeyContents() const { return m_publicKey; }
    /// A certificate when its two references are equal, whatever key signed it; a request, which names no authority,
    /// always.
    bool IsSelfIssued() const { return m_selfIssued; }

protected:
    CVCertificateBase() = default;

    SecureBuffer m_publicKey;
    CVCHolderReference m_holderReference;
    bool m_selfIssued = false;
};

} // namespace ZARNBase
