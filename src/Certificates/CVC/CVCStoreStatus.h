#pragma once

#include <cstdint>

namespace ZARNBase {

/// The result of verifying a card-verifiable certificate against a store; the store entity hands it to the host.
enum class CVCStoreStatus : uint32_t {
    Verified = 0,       ///< Every link of the chain verified.
    NotChecked = 1,     ///< The status of a new entry; no check answers it.
    BadSignature = 2,   ///< A signature does not verify under its issuer's key, or the key is of another algorithm.
    IssuerNotFound = 3, ///< No certificate of the reference, a chain that runs in a circle, or a root not stored.
    NotYetValid = 4,
    Expired = 5,
    WrongRole = 6, ///< An inspection system as an issuer or as an authority.
};

} // namespace ZARNBase
