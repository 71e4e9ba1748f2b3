#pragma once

#include "Common/Algorithms/PublicKeyOperations.h"
#include "Cryptography/PublicKey/PublicKey.h"
#include "Cryptography/Signature/EMSA.h"
#include "Cryptography/Signature/SignatureFormat.h"

namespace ZARNBase {

/// Checks one signature after another; a malformed one is simply invalid. The key must outlive the verifier.
class PublicKeyVerifier {
public:
    /// \param encoding  A name that GetEMSA knows.
    /// \param format    Plain for an RSA key.
    /// \throws SearchError if no provider verifies with the key, or the encoding is unknown.
    PublicKeyVerifier(const PublicKey& key, std::string_view encoding, SignatureFormat format = SignatureFormat::Plain);

    void Update(ByteSpan bytes);
    /// Checks the signature of what was fed since the last check, and forgets that whatever the answer.
    [[nodiscard]] bool CheckSignature(ByteSpan signature);
    [[nodiscard]] bool VerifyMessage(ByteSpan message, ByteSpan signature);

private:
    bool ValidateSignature(ByteSpan raw, ByteSpan plainSignature);

    std::unique_ptr<PublicKeyOperations::Verification> m_operation;
    std::unique_ptr<EMSA> m_encoding;
    SignatureFormat m_format;
};

} // namespace ZARNBase
