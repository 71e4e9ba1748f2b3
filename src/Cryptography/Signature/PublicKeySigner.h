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

} // namespace ZARNBase
