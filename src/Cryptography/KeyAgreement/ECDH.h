#pragma once

#include "Common/Algorithms/PublicKeyOperations.h"
#include "Cryptography/PublicKey/ECDHKey.h"

namespace ZARNBase {

/// ECSVDP-DHC of IEEE 1363, in the form whose result equals that of plain ECDH (ECKA of BSI TR-03111).
class ECDHKeyAgreeOperation final : public PublicKeyOperations::KeyAgreement {
public:
    /// \throws InvalidState if the key has no private value
    /// \throws std::invalid_argument if the cofactor is not 1 and the order is not plausible (ECParameters)
    explicit ECDHKeyAgreeOperation(const ECDHPrivateKey& key);

    /// Returns the shared x, as long as p.
    /// \throws InternalError if the peer's point is off the curve, or has coordinates of a wrong length or range
    /// \throws IllegalTransformation if it is at infinity or of small order; and what DecodeECPoint throws
    SecureBuffer Agree(ByteSpan peerValue) override;

private:
    const ECParameters& m_domain;
    BigInteger m_scalar; // The private value, times the inverse of the cofactor.
};

} // namespace ZARNBase
