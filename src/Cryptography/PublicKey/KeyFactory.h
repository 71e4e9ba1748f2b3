#pragma once

#include "Cryptography/PublicKey/KeyUsageBits.h"
#include "Cryptography/PublicKey/PublicKey.h"

#include <memory>

// RSA, DSA, DH and ECDSA keys can be made and loaded. Any other algorithm gives null, which the caller must test.

namespace ZARNBase {

class DataSource;

/// From the fields of a SubjectPublicKeyInfo.
[[nodiscard]] std::unique_ptr<PublicKey> MakePublicKey(const AlgorithmIdentifier& algorithm, ByteSpan keyBits);

/// From the fields of a PKCS #8 PrivateKeyInfo. \throws std::invalid_argument if the key is unsound.
[[nodiscard]] std::unique_ptr<PrivateKey> MakePrivateKey(const AlgorithmIdentifier& algorithm, ByteSpan keyBits,
                                                         RandomNumberGenerator& rng);

/// Reads one SubjectPublicKeyInfo, DER or PEM, and leaves what follows it.
/// \throws DecodingError "X.509 - public key decoding failed" in place of every DecodingError on the way; others, such
/// as the StreamError of an empty source, pass unchanged.
[[nodiscard]] std::unique_ptr<PublicKey> LoadPublicKey(DataSource& source);
[[nodiscard]] std::unique_ptr<PublicKey> LoadPublicKey(ByteSpan bytes);

/// The DER SubjectPublicKeyInfo.
SecureBuffer EncodePublicKey(const PublicKey& key);

/// Those of the requested usages that the key's algorithm allows; all that it allows if none is requested.
KeyUsageBits AllowedKeyUsage(const PublicKey& key, KeyUsageBits requested);

} // namespace ZARNBase
