#pragma once

#include "Common/ASN1/AlgorithmIdentifier.h"

#include <string>
#include <vector>

namespace ZARNBase {

class PublicKey;

/// The two parts of a terminal-authentication scheme's name, such as "ECDSA" and "EMSA1BSI(SHA-256)"; fewer or more
/// for an OID that names no such scheme.
std::vector<std::string> CVCSchemeParts(const OID& scheme);

/// What a card-verifiable certificate, request and authenticated request share (BSI TR-03110-3, appendix C): a body
/// and a signature over it, with the scheme of the key that the body holds.
/// Decoding failures are DecodingErrors with the text " decoding failed" for the outer structure, and " decoding
/// failed (" + the inner message + ")" for the body; "BER decoder - but data remains" (InvalidState) passes as it is.
class CVCSignedObject {
public:
    virtual ~CVCSignedObject() = default;

    /// The octets that the signature covers.
    virtual SecureBuffer TBSData() const = 0;
    SecureBuffer Signature() const { return m_signature; }
    /// \param format  1 asks for PEM, which is refused with std::invalid_argument; any other gives DER.
    virtual SecureBuffer Encode(uint32_t format) const = 0;
    SecureBuffer BEREncode() const { return Encode(0); }

    /// The scheme OID of the key in the body, with NULL parameters.
    const AlgorithmIdentifier& SignatureAlgorithm() const { return m_signatureAlgorithm; }

    /// Whether `signature` verifies over TBSData under `key`, in the scheme of SignatureAlgorithm: for an object that
    /// its own key signs. The key must be of that scheme's algorithm. ECDSA signatures are plain, r || s. Never
    /// throws: a failure is a signature that does not verify.
    bool CheckSignature(const PublicKey& key, ByteSpan signature) const noexcept
    {
        return CheckSignatureUnder(key, m_signatureAlgorithm.oid, signature);
    }
    /// The same in another key's scheme: a certificate is signed with its issuer's key in the scheme that the
    /// issuer's own certificate names (BSI TR-03110-3, C.1).
    bool CheckSignatureUnder(const PublicKey& key, const OID& scheme, ByteSpan signature) const noexcept;

protected:
    CVCSignedObject() = default;
    CVCSignedObject(const CVCSignedObject&) = default;
    CVCSignedObject& operator=(const CVCSignedObject&) = default;

    /// Reads 7F21 { 7F4E body, 5F37 signature }; what follows the outer object is not read.
    void DecodeFrom(ByteSpan bytes);
    /// Runs Decode, turning its failures into the documented ones. Called by the final classes' constructors.
    void DoDecode();
    /// Parses the body into the fields.
    virtual void Decode() = 0;

    AlgorithmIdentifier m_signatureAlgorithm;
    SecureBuffer m_body;
    SecureBuffer m_signature;
};

/// The DER of 7F4E around the body's octets.
SecureBuffer EncodeCVCBody(ByteSpan body);

namespace CVCTags {
inline constexpr uint32_t CVCertificate = 0x21;
inline constexpr uint32_t Body = 0x4E;
inline constexpr uint32_t Signature = 0x37;
inline constexpr uint32_t ProfileIdentifier = 0x29;
inline constexpr uint32_t PublicKey = 0x49;
inline constexpr uint32_t AuthorizationTemplate = 0x4C;
inline constexpr uint32_t DiscretionaryData = 0x13;
inline constexpr uint32_t AuthenticatedRequest = 0x07;
} // namespace CVCTags

} // namespace ZARNBase
