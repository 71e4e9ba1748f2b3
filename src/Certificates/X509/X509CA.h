#pragma once

#include "Certificates/X509/PKCS10Request.h"
#include "Certificates/X509/X509CRL.h"
#include "Certificates/X509/X509Certificate.h"
#include "Certificates/X509/X509CertificateParameters.h"
#include "Cryptography/Signature/PublicKeySigner.h"

// Everything here signs as ChooseSigner decides, and throws what it throws.
// A negative serial number is written as its unsigned 32-bit pattern, so -1 as 4294967295 (DER 02 05 00 FF FF FF FF).

namespace ZARNBase {

class CertificateExtensions;

/// \throws EncodingError as X509CertificateParameters::Check does.
X509Certificate CreateSelfSignedCertificate(const X509CertificateParameters& parameters, const PrivateKey& key,
                                            std::string_view hashName, int32_t serial, RandomNumberGenerator& rng);

/// The parameters are checked only if they have names.
PKCS10Request CreatePKCS10Request(const X509CertificateParameters& parameters, const PrivateKey& key,
                                  std::string_view hashName, RandomNumberGenerator& rng);

/// Issues certificates and CRLs under a CA's certificate.
class X509CA {
public:
    /// The key must outlive this object, and is not compared with the certificate's.
    /// \throws std::invalid_argument if the certificate is not a CA's.
    X509CA(X509Certificate certificate, const PrivateKey& key, std::string_view hashName);

    /// Names, key usage and extended key usage come from the parameters, or from the request where those have none.
    /// The certificate is a CA's only if the request asks for that; the path limit is the request's.
    /// \throws std::invalid_argument if the request asks for a CA and the parameters do not grant it; EncodingError as
    ///         CheckValidity does.
    X509Certificate SignRequest(const PKCS10Request& request, RandomNumberGenerator& rng, int32_t serial,
                                const X509Time& start, const X509Time& end, const X509Time& usageStart,
                                const X509Time& usageEnd, const X509CertificateParameters& parameters);

    /// The times are in seconds since 1970.
    X509CRL NewCRL(std::span<const X509CRLEntry> entries, uint32_t number, uint32_t thisUpdate, uint32_t nextUpdate,
                   RandomNumberGenerator& rng);

    /// \param publicKey  The DER SubjectPublicKeyInfo.
    /// \throws EncodingError as CheckValidity does.
    static X509Certificate MakeCertificate(PublicKeySigner& signer, RandomNumberGenerator& rng,
                                           const AlgorithmIdentifier& algorithm, ByteSpan publicKey, int32_t serial,
                                           const X509Time& start, const X509Time& end, const X509DN& issuer,
                                           const X509DN& subject, const CertificateExtensions& extensions);

private:
    X509Certificate m_certificate;
    AlgorithmIdentifier m_algorithm;
    std::unique_ptr<PublicKeySigner> m_signer;
};

} // namespace ZARNBase
