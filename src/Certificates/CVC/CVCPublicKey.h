#pragma once

#include "Common/ASN1/AlgorithmIdentifier.h"
#include "Cryptography/PublicKey/PublicKey.h"

#include <memory>

// The public key data object 7F49 of a card-verifiable certificate (BSI TR-03110-3, D.3): the OID of the holder's
// signature scheme, then the key's numbers under context-specific tags: RSA 81 n, 82 e; ECDSA 81 p, 82 a, 83 b,
// 84 G, 85 n, 86 Y, 87 h. Integers are unsigned big-endian of minimal length, points uncompressed.

namespace ZARNBase {

class BigInteger;
class DEREncoder;
class ECParameters;

/// An RSA or ECDSA key from the contents of 7F49, as they stand in a certificate.
/// An EC key without the full set of 81 to 85 takes `inheritedDomain`, the domain of its issuer's key, as BSI
/// TR-03110 prescribes; without one, the Brainpool curve that the scheme's hash suggests (SHA-1 192 bits,
/// SHA-224 224 bits, SHA-256 256 bits). The key's domain encoding is explicit.
/// \throws DecodingError "CVC - invalid public key algorithm OID" for an OID whose name is not of two parts,
///     "CVC - undefined public key algorithm" for one of neither RSA nor ECDSA, "CVC - undefined ECDSA parameters"
///     for an EC key with neither its domain nor one to take; and what the BER decoder and the key classes raise.
[[nodiscard]] std::unique_ptr<PublicKey> DecodeCVCPublicKey(ByteSpan contents,
                                                            const ECParameters* inheritedDomain = nullptr);

/// The DER of the whole 7F49 object. The scheme is the one that the key's holder signs with.
/// An EC key is written as its domain encoding says: explicit all of 81 to 87, implicit 86 alone.
/// \throws EncodingError "CVC encoder - can't encode EC parameters by OID" for the named encoding,
///     "CVC - undefined public key algorithm" for a key of neither RSA nor ECDSA.
SecureBuffer EncodeCVCPublicKey(const PublicKey& key, const OID& scheme);

/// The value as minimal unsigned big-endian bytes under [n], primitive; zero has no bytes.
void EncodeCVCInteger(DEREncoder& encoder, const BigInteger& value, uint32_t n);

/// The scheme OID that opens the contents of 7F49, with NULL parameters. Reads nothing further.
AlgorithmIdentifier DecodeCVCKeyAlgorithm(ByteSpan contents);

/// The domain of an EC key; null for any other.
const ECParameters* DomainOfKey(const PublicKey& key);

} // namespace ZARNBase
