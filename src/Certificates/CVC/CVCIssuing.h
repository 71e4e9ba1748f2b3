#pragma once

#include "Certificates/CVC/CVCADO.h"
#include "Certificates/CVC/CVCCertificate.h"
#include "Certificates/CVC/CVCRequest.h"

namespace ZARNBase {

class PrivateKey;
class PublicKeySigner;
class RandomNumberGenerator;

// Makes card-verifiable objects (BSI TR-03110-3, appendix C) with a private key. Each is decoded again from what
// was signed, so that it has passed every check of the reader. New objects are signed with ECDSA (EMSA1BSI, plain
// r || s) or RSA-PSS, never with PKCS #1 v1.5. A scheme that has no OID, such as RSA-PSS with SHA-224, fails with
// SearchError "No OID found for " + its name; a key of another algorithm with std::invalid_argument
// "CVC - unsupported key type". Failures of the signer, such as its self check, pass unchanged.

/// The input of MakeCVCertificateFromParameters.
struct CVCCertificateParameters {
    CVCAuthorityReference authorityReference;
    CVCHolderReference holderReference; ///< Not read: a self-signed certificate names itself in both.
    uint8_t chat = 0;
    CVCEffectiveDate effective;
    CVCExpirationDate expiration;
    std::string hashName; ///< Such as "SHA-256".
};

/// The signature encoding of a scheme, such as "EMSA1BSI(SHA-256)".
/// \throws InvalidState "CVC - invalid OID " + the name for an OID of no RSA or ECDSA scheme.
std::string CVCSignatureEMSA(const OID& scheme);

/// 7F21 { tbs, 5F37 signature over tbs }.
SecureBuffer SignCVCObject(PublicKeySigner& signer, ByteSpan tbs, RandomNumberGenerator& rng);
/// 67 { body, 5F37 signature over body }.
SecureBuffer SignCVCADO(PublicKeySigner& signer, ByteSpan body, RandomNumberGenerator& rng);

/// A certificate of these fields, with `publicKey` (the DER of 7F49) as it stands and the role OID
/// "CVCertificate.CHAT".
CVCCertificate AssembleCVCertificate(PublicKeySigner& signer, ByteSpan publicKey, const CVCAuthorityReference& car,
                                     const CVCHolderReference& chr, uint8_t chat, const CVCEffectiveDate& effective,
                                     const CVCExpirationDate& expiration, RandomNumberGenerator& rng);

/// A self-signed certificate whose references are both the record's authority reference. The key is written in its
/// own domain encoding. \throws EncodingError "CVC encoder - can't encode EC parameters by OID" for the named one.
CVCCertificate MakeCVCertificateFromParameters(const PrivateKey& key, const CVCCertificateParameters& parameters,
                                               RandomNumberGenerator& rng);

/// A self-signed CVCA certificate: CHAT 0xC0 with the two read rights. The times give their UTC dates.
CVCCertificate MakeSelfSignedCVCertificate(const PrivateKey& key, std::string_view hashName,
                                           const CVCAuthorityReference& reference, bool iris, bool fingerprints,
                                           uint32_t effectiveTime, uint32_t expirationTime, RandomNumberGenerator& rng);

/// A request for the key under the holder reference, signed with the key itself; it names no authority.
CVCRequest MakeCVCRequest(const PrivateKey& key, const CVCHolderReference& holderReference, std::string_view hashName,
                          RandomNumberGenerator& rng);

/// The certificate of a request under an issuer, signed in the issuer's scheme and naming the request's, with the
/// issuer's read rights. Under a CVCA
/// the holder is a domestic or a foreign document verifier, under a document verifier an inspection system. The EC
/// key is written without its domain, which the holder's chain supplies.
/// \throws std::invalid_argument "CVC - request's domain differs from the issuer's" for a request whose EC key names
///     another domain than the issuer's key; "CVC - request's signature does not verify" for a request that its own
///     key did not sign; "CVC - illegal value for CHAT" for an inspection system as the issuer; "CVC - request's key is
///     of another algorithm than the issuer's"; "CVC - key is not the one of the signer's certificate" for an issuer's
///     key that is not the issuer certificate's.
CVCCertificate MakeCVCertificate(const CVCCertificate& issuer, const PrivateKey& issuerKey, const CVCRequest& request,
                                 bool domestic, uint32_t effectiveTime, uint32_t expirationTime,
                                 RandomNumberGenerator& rng);

/// The signee's key (with its domain), holder reference, CHAT and expiration date under the signer's reference,
/// effective today: with a CVCA as signer and a new CVCA certificate as signee, the link certificate.
/// \throws std::invalid_argument "CVC - signature algorithms of signer and signee certificates don't match"; "CVC - key
///     is not the one of the signer's certificate"
CVCCertificate ResignCVCertificate(const CVCCertificate& signer, const PrivateKey& signerKey,
                                   const CVCCertificate& signee, RandomNumberGenerator& rng);

/// The request with an outer signature by the key of the signer's certificate, whose holder reference becomes the
/// outer authority reference, in the scheme of that certificate (BSI TR-03110-3, C.2), not the new key's.
/// \throws std::invalid_argument "CVC - key is not the one of the signer's certificate"; SchemeKeyMismatch for a key
///     of another algorithm than the scheme's.
CVCADO MakeCVCADO(const CVCCertificate& signerCertificate, const PrivateKey& key, const CVCRequest& request,
                  RandomNumberGenerator& rng);

} // namespace ZARNBase
