#pragma once

#include <cstdint>

namespace ZARNBase {

/// The verdict on a certificate or a CRL. Hosts receive these numbers.
enum class X509StoreStatus : uint32_t {
    Verified = 0,
    UnknownError = 1,
    PathLengthExceeded = 2,
    SignatureError = 3,
    InvalidUsage = 5,
    DecodingError = 6, ///< Of the issuer's key, or of the signature's parameters.
    IssuerNotFound = 7,
    NotYetValid = 8,
    Expired = 9,
    Revoked = 10,
    CRLIssuerNotFound = 12,
    PartialCRL =
        13, ///< Of a CRL alone, which does not speak for every certificate of its issuer, or speaks for others'.
    IssuerNotCA = 15, ///< Also: the key may not sign CRLs, or no provider has the signature's algorithm.
};

} // namespace ZARNBase
