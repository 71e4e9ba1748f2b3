#pragma once

#include "Cryptography/PublicKey/PublicKey.h"

namespace ZARNBase {

class DataSource;
class PublicKeySigner;

/// What certificates, CRLs and requests share: SEQUENCE { to be signed, signature algorithm, signature }.
///
/// Each is constructed from the first object of its input, DER or PEM, and leaves what follows in a DataSource.
/// Malformed input mostly raises DecodingError, but also InvalidState, and no input at all StreamError.
class X509Object {
public:
    virtual ~X509Object() = default;

    /// The message that was signed: the to-be-signed item exactly as it was read, so that no byte of it can change.
    SecureBuffer TBSData() const { return m_tbs; }
    const SecureBuffer& Signature() const { return m_signature; }
    const AlgorithmIdentifier& SignatureAlgorithm() const { return m_signatureAlgorithm; }
    /// The DER of the whole object.
    SecureBuffer BEREncode() const;

    /// False also for a signature that is no whole number of bytes, which no signer writes (RFC 5280, 4.1.1.3).
    /// \throws what VerifySignature throws, so that a caller can tell why no verdict was reached.
    [[nodiscard]] bool IsSignedBy(const PublicKey& issuerKey) const;
    /// IsSignedBy, but false for whatever goes wrong.
    [[nodiscard]] bool CheckSignature(const PublicKey& issuerKey) const noexcept;

    /// Whether the two have the same encoding.
    bool operator==(const X509Object& other) const;

protected:
    /// \param labels  The PEM labels to accept, separated by "/"; the first names the object in messages.
    X509Object(DataSource& source, std::string_view labels);
    X509Object(const X509Object&) = default;
    X509Object(X509Object&&) = default;
    X509Object& operator=(const X509Object&) = default;
    X509Object& operator=(X509Object&&) = default;

    /// Has Decode read the part that is signed; for the constructor of the final class.
    void DoDecode();

private:
    virtual void Decode(BERDecoder& tbs) = 0;

    void Init(DataSource& source, std::string_view labels);
    void DecodeFrom(BERDecoder decoder);

    std::string m_firstLabel;
    SecureBuffer m_tbs; // With its tag and length.
    AlgorithmIdentifier m_signatureAlgorithm;
    SecureBuffer m_signature;
    bool m_signatureHasUnusedBits = false;
};

/// Signs a whole to-be-signed SEQUENCE, and returns the DER of the signed object.
SecureBuffer MakeSigned(PublicKeySigner& signer, RandomNumberGenerator& rng, const AlgorithmIdentifier& algorithm,
                        ByteSpan tbs);

} // namespace ZARNBase
