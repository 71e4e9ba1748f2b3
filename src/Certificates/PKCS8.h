#pragma once

#include "Common/ASN1/AlgorithmIdentifier.h"
#include "Cryptography/PublicKey/PublicKey.h"

#include <memory>
#include <string_view>

// Private keys in PKCS #8 containers (RFC 5208, RFC 5958): PrivateKeyInfo, and EncryptedPrivateKeyInfo under a
// password-based encryption. Written as DER alone; read from DER or from PEM "PRIVATE KEY" and
// "ENCRYPTED PRIVATE KEY".

namespace ZARNBase {

class DataSource;

/// What EncryptPKCS8 uses for an empty PBE name: PBES2 with PBKDF2 over HMAC-SHA-1, 10000 iterations, and AES-256.
inline constexpr std::string_view DefaultPKCS8PBE = "PBE-PKCS5v20(SHA-1,AES-256/CBC)";

/// The DER PrivateKeyInfo.
SecureBuffer EncodePKCS8(const PrivateKey& key);

/// The DER EncryptedPrivateKeyInfo, under fresh parameters (salt, IV) drawn from `rng`.
/// \param pbeName  Any name that GetPBE takes; empty for DefaultPKCS8PBE.
SecureBuffer EncryptPKCS8(const PrivateKey& key, RandomNumberGenerator& rng, std::string_view password,
                          std::string_view pbeName = {});

/// The DER bytes of a container read to the end of `source`, split into the PrivateKeyInfo and what encrypts it.
/// With an empty password, or bytes that are no EncryptedPrivateKeyInfo, they are taken as a plain PrivateKeyInfo.
/// \param encrypted  Whether `algorithm` is the encryption's, and the result the encryptedData.
/// \throws DecodingError for bytes that are not one of the two.
SecureBuffer SplitEncryptedPKCS8(DataSource& source, std::string_view password, AlgorithmIdentifier& algorithm,
                                 bool& encrypted);

/// Reads a container to the end of `source` and decrypts it if it is encrypted.
/// \param algorithm  Receives the privateKeyAlgorithm.
/// \return The privateKey bits, never empty.
/// \throws DecodingError "PKCS#8 - private key decoding failed" for whatever cannot be read, a wrong password
///         included; others of the encryption (such as AlgorithmNotFound for an unknown scheme) unchanged.
SecureBuffer DecodePKCS8(DataSource& source, std::string_view password, AlgorithmIdentifier& algorithm);

/// The key in a container: an RSA, DSA, DH or ECDSA key, or null for another algorithm that has a name.
/// \throws What DecodePKCS8 throws; PKCS8Exception "PKCS#8 - unknown algorithm OID - " and the OID for an algorithm
///         without a name; std::invalid_argument for a key that is not sound.
std::unique_ptr<PrivateKey> LoadPKCS8PrivateKey(DataSource& source, RandomNumberGenerator& rng,
                                                std::string_view password);

} // namespace ZARNBase
