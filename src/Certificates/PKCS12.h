#pragma once

#include "Cryptography/PublicKey/PublicKey.h"

#include <span>
#include <string_view>

namespace ZARNBase {

/// What MakePKCS12 and CMSEncoder::Encrypt use for an empty PBE name: PKCS #12 PBE with SHA-1 and three-key TDEA.
inline constexpr std::string_view DefaultPKCS12PBE = "PBE-PKCS12(SHA-1,TDEA-192/CBC)";

/// A PKCS #12 PFX (RFC 7292) in password-integrity mode, of one private key and any number of certificates:
/// SEQUENCE { 3, data ContentInfo of the AuthenticatedSafe, HMAC-SHA-1 over it under a key derived from the password
/// with 10000 iterations }. The AuthenticatedSafe holds the certificates as an EncryptedData of their SafeContents,
/// then the key as a PKCS #8 shrouded key bag. Every salt and IV is drawn from `rng`.
/// \param certificates  DER certificates, in the order in which they are to be stored; none gives an empty
///                      SafeContents (an empty SEQUENCE), encrypted as any other.
/// \param keyPBE, certificatesPBE  Names that GetPBE takes; empty for DefaultPKCS12PBE.
SecureBuffer MakePKCS12(RandomNumberGenerator& rng, std::string_view password, const PrivateKey& key,
                        std::span<const SecureBuffer> certificates, std::string_view keyPBE = {},
                        std::string_view certificatesPBE = {});

} // namespace ZARNBase
