#pragma once

#include "Certificates/CVC/CVCTime.h"
#include "Certificates/CVC/CVCertificateBase.h"

namespace ZARNBase {

/// A card-verifiable certificate of BSI TR-03110 version 1.1: 7F21 { 7F4E { 5F29 profile 0, 42 authority reference,
/// 7F49 public key, 5F20 holder reference, 7F4C { 06 role OID, 53 CHAT }, 5F25 effective date, 5F24 expiration
/// date }, 5F37 signature }, exactly these in this order.
class CVCCertificate final : public CVCertificateBase {
public:
    /// From DER; octets after the certificate are not read.
    /// \throws DecodingError as CVCSignedObject says; the body's own failures inside it are "CVC - CHAT value was not
    ///     of length 1" and "CVC - CPI was not 0".
    explicit CVCCertificate(ByteSpan bytes);

    CVCAuthorityReference AuthorityReference() const { return m_authorityReference; }
    CVCEffectiveDate EffectiveDate() const { return m_effective; }
    CVCExpirationDate ExpirationDate() const { return m_expiration; }
    /// Bits 7-6 the role (0xC0 CVCA, 0x80 domestic DV, 0x40 foreign DV, 0x00 inspection system), bit 1 read iris,
    /// bit 0 read fingerprints.
    uint8_t CHAT() const { return m_chat; }
    /// CHAT & 0xC0.
    uint8_t Role() const { return m_chat & RoleMask; }
    const OID& RoleOID() const { return m_roleOID; }

    static constexpr uint8_t RoleMask = 0xC0;

private:
    void Decode() override;

    CVCAuthorityReference m_authorityReference;
    CVCEffectiveDate m_effective;
    CVCExpirationDate m_expiration;
    uint8_t m_chat = 0;
    OID m_roleOID;
};

} // namespace ZARNBase
