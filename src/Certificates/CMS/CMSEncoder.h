#pragma once

#include "Common/Runtime/SecureBuffer.h"

#include <string>
#include <vector>

namespace ZARNBase {

class PrivateKey;
class RandomNumberGenerator;
class X509Certificate;

/// Wraps a content into CMS layers (RFC 5652): SignedData with one signer, or password-encrypted EncryptedData.
/// Content types are named as the OID table names them, such as "CMS.DataContent" or "LDS.SecurityObject".
/// A failure leaves the content and its type as they were.
class CMSEncoder {
public:
    CMSEncoder(ByteSpan content, std::string_view typeName);

    /// \throws InvalidState "CMS encoder - data is already set" while the encoder holds a content.
    void SetData(ByteSpan content, std::string_view typeName);

    /// Makes the content a SignedData of version 3 over it, with the certificates, the signer's last, and one
    /// SignerInfo identified by the signer's issuer, exactly as its certificate writes it, and serial number. The
    /// signed attributes are the content type and the message digest.
    /// \param emsaName  "EMSA3" for an RSA key, "EMSA1" for DSA and ECDSA keys.
    /// \throws SearchError for a hash or an algorithm without an OID; what the signer throws.
    void Sign(const X509Certificate& signer, const PrivateKey& key, RandomNumberGenerator& rng,
              const std::vector<const X509Certificate*>& extraCertificates, std::string_view hashName,
              std::string_view emsaName);

    /// Makes the content an EncryptedData of version 0 under a password.
    /// \param schemeName  Such as "PBE-PKCS5v20(SHA-1,AES-256/CBC)"; empty for DefaultPKCS12PBE (PKCS12.h).
    void Encrypt(RandomNumberGenerator& rng, std::string_view password, std::string_view schemeName);

    /// The ContentInfo; the content is emptied, and the type stays.
    SecureBuffer Get();

private:
    SecureBuffer m_content;
    std::string m_typeName;
};

} // namespace ZARNBase
