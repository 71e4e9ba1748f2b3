#pragma once

#include "Certificates/CVC/CVCRequest.h"

#include <optional>

namespace ZARNBase {

/// An authenticated request (BSI TR-03110-3, C.2): 67 { 7F21 request, 42 outer authority reference, 5F37 outer
/// signature }. The outer signature covers the request's DER followed by the reference's.
class CVCADO final : public CVCSignedObject {
public:
    /// From DER; octets after the object are not read. The inner request passes every check of CVCRequest.
    /// \throws DecodingError as CVCSignedObject says.
    explicit CVCADO(ByteSpan bytes);

    /// The body as held: the request's DER, then the outer reference's.
    SecureBuffer TBSData() const override { return m_body; }
    /// \throws std::invalid_argument "CVC ADO - can't PEM encode" for the format 1.
    SecureBuffer Encode(uint32_t format) const override;

    CVCAuthorityReference AuthorityReference() const { return m_outerReference; }
    const CVCRequest& Request() const { return *m_request; }

private:
    void Decode() override;

    CVCAuthorityReference m_outerReference;
    std::optional<CVCRequest> m_request; // Set by every successful decoding.
};

} // namespace ZARNBase
