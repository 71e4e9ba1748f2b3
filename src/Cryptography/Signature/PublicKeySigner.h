#pragma once

#include "Common/Algorithms/PublicKeyOperations.h"
#include "Cryptography/PublicKey/PublicKey.h"
#include "Cryptography/Signature/EMSA.h"
#include "Cryptography/Signature/SignatureFormat.h"

namespace ZARNBase {

/// Whether a signature is verified before it is handed out: a faulty one can give the private key away.
enum class SelfCheck { On, Off };

/// Signs one message after another. The key must outlive the signer.
class PublicKeySigner {
public:
    /// \param encoding  A name that GetEMSA knows.
    /// \throws SearchError if no provider signs with the key, or the encoding is unknown.
    PublicKeySigner(const PrivateKey& key, std::string_view encoding, SignatureFormat format = SignatureFormat::Plain,
                    SelfCheck selfCheck = SelfCheck::On);

    void Update(ByteSpan bytes);
    /// Signs what was fed since the last signature. An RSA signature is plain in either format.
    SecureBuffer Signature(RandomNumberGenerator& rng);
    SecureBuffer SignMessage(ByteSpan message, RandomNumberGenerator& rng);

private:
    bool SelftestSignature(ByteSpan encoded, ByteSpan signature);

    std::unique_ptr<PublicKeyOperations::Signature> m_operation;
    std::unique_ptr<PublicKeyOperations::Verification> m_checkOperation; // Null without the self check.
    std::unique_ptr<EMSA> m_encoding;
    SignatureFormat m_format;
};

/// A scheme named for one key algorithm, given a key of another.
struct SchemeKeyMismatch : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

/// A signer for a scheme as the OID table names it, the key's algorithm and the encoding: "ECDSA/EMSA1BSI(SHA-256)",
/// "RSA/EMSA-PSS(SHA-256)". Every signer of a scheme that a caller names is made here.
/// \throws SchemeKeyMismatch unless the part before the first "/" is the key's algorithm: an RSA key under an
///     encoding of ECDSA would apply its private exponent to a bare digest. Otherwise as the constructor.
PublicKeySigner SchemeSigner(const PrivateKey& key, std::string_view scheme, SignatureFormat format,
                             SelfCheck selfCheck = SelfCheck::On);

} // namespace ZARNBase
