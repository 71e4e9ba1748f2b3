#pragma once

#include "Cryptography/Signature/PublicKeySigner.h"

#include <memory>

// From signature algorithm identifiers to signers and verifiers, for certificates, CRLs, requests and CMS alike.

namespace ZARNBase {

/// DER for DSA and ECDSA keys, plain for RSA keys.
SignatureFormat SignatureFormatOf(const PublicKey& key);

/// False also if the algorithm is unknown or is not one for this kind of key.
/// RSASSA-PSS is verified with the hash that its parameters name (RFC 4055).
/// \param digestName  The digest algorithm of a CMS signer, which completes an identifier that names no hash: plain
///                    rsaEncryption (RFC 3370, 3.2), or RSASSA-PSS without parameters. Without it those are false.
/// \throws SearchError for a hash that no provider offers, and what the decoder throws for malformed parameters.
[[nodiscard]] bool VerifySignature(const PublicKey& key, const AlgorithmIdentifier& algorithm, ByteSpan message,
                                   ByteSpan signature, std::string_view digestName = {});

/// Whether the identifier of a signature by this key carries the key's parameters; for DSA and ECDSA it has none.
bool SignatureHasParameters(const PublicKey& key);

/// \param encoding  Such as "EMSA3(SHA-256)". \throws SearchError if key and encoding together have no OID.
AlgorithmIdentifier SignatureAlgorithmOf(const PublicKey& key, std::string_view encoding, bool withParameters);

/// A self-checking signer, with EMSA3 for an RSA key and EMSA1 for DSA and ECDSA keys. The key must outlive it.
/// \throws SearchError for an unknown hash; std::invalid_argument for any other key, or one shorter than the hash.
std::unique_ptr<PublicKeySigner> ChooseSigner(const PrivateKey& key, std::string_view hashName,
                                              AlgorithmIdentifier& algorithm, bool withParameters);

} // namespace ZARNBase
