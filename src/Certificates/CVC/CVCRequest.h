#pragma once

#include "Certificates/CVC/CVCertificateBase.h"

namespace ZARNBase {

/// A request for a card-verifiable certificate, signed with the requested key:
/// 7F21 { 7F4E { 5F29 profile 0, 7F49 public key, 5F20 holder reference }, 5F37 signature }.
/// A request that names an authority (42 after 5F29) is refused: its reference stands where the key is expected.
class CVCRequest final : public CVCertificateBase {
public:
    /// From DER; octets after the request are not read.
    /// \throws DecodingError as CVCSignedObject says; the body's own failure inside it is "CVC - request's CPI is
    ///     not 0".
    explicit CVCRequest(ByteSpan bytes);

private:
    void Decode() override;
};

} // namespace ZARNBase
