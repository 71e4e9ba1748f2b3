/*
 * Signs messages with a private key. Update feeds the encoding; Signature takes the raw data from
 * it, encodes that to the size the key's operation accepts, signs, checks the result if asked to,
 * and only then shapes it as plain or DER. SchemeSigner first matches the algorithm in a scheme
 * name against the key, then builds a signer from the rest of the name.
 */
#include "Cryptography/Signature/PublicKeySigner.h"

#include "Common/ASN1/DEREncoder.h"
#include "Common/BigInteger/BigInteger.h"
#include "Cryptography/PublicKey/OperationLookup.h"

namespace ZARNBase {
namespace {

constexpr std::string_view FrontEnd = "Public key signer";

// Two parts in 64 bytes are bytes 0 to 31 and 32 to 63. Each becomes an INTEGER of its own length,
// so the DER size varies.
SecureBuffer ToDER(ByteSpan plainSignature, size_t parts)
{
    if (plainSignature.size() % parts != 0) throw EncodingError("Public key signer - bad signature size found");

    const size_t partSize = plainSignature.size() / parts;
    DEREncoder integers;
    for (size_t i = 0; i < parts; ++i)
        integers.EncodeInteger(BigInteger(plainSignature.subspan(i * partSize, partSize)));
    return WrapInSequence(integers.TakeContents());
}

} // namespace

PublicKeySigner::PublicKeySigner(const PrivateKey& key, std::string_view encoding, SignatureFormat format,
                                 SelfCheck selfCheck)
    : m_operation(FindOperation(&Provider::SignatureOperation, key, FrontEnd)),
      m_checkOperation(selfCheck == SelfCheck::On ? FindOperation(&Provider::VerificationOperation, key, FrontEnd)
                                                  : nullptr),
      m_encoding(GetEMSA(encoding)), m_format(format)
{
}

void PublicKeySigner::Update(ByteSpan bytes)
{
    m_encoding->Update(bytes);
}

SecureBuffer PublicKeySigner::Signature(RandomNumberGenerator& rng)
{
    // RawData has ended the message before Encode or Sign can throw, so a retry must feed it
    // again.
    const SecureBuffer encoded = m_encoding->Encode(m_encoding->RawData(), m_operation->MaxInputBits(), rng);
    SecureBuffer plainSignature = m_operation->Sign(encoded, rng);
    // Done on the plain form, which the check operation takes, and ahead of every return.
    ZARN_ASSERT(SelftestSignature(encoded, plainSignature), "Public key signer - consistency check failed");

    // A single part leaves nothing to separate, so the format is not even looked at.
    if (m_operation->MessageParts() == 1 || m_format == SignatureFormat::Plain) return plainSignature;
    if (m_format == SignatureFormat::DER) return ToDER(plainSignature, m_operation->MessageParts());
    throw EncodingError("Public key signer - unknown signature format " +
                        std::to_string(static_cast<int32_t>(m_format)));
}

SecureBuffer PublicKeySigner::SignMessage(ByteSpan message, RandomNumberGenerator& rng)
{
    Update(message);
    return Signature(rng);
}

PublicKeySigner SchemeSigner(const PrivateKey& key, std::string_view scheme, SignatureFormat format,
                             SelfCheck selfCheck)
{
    const size_t slash = scheme.find('/');
    // Without a slash, substr would yield the whole name and slash + 1 would wrap to 0, so npos is
    // tested first.
    if (slash == std::string_view::npos || scheme.substr(0, slash) != key.AlgorithmName()) {
        throw SchemeKeyMismatch("Public key signer - " + std::string(scheme) + " does not sign with a key of " +
                                key.AlgorithmName());
    }
    return PublicKeySigner(key, scheme.substr(slash + 1), format, selfCheck);
}

bool PublicKeySigner::SelftestSignature(ByteSpan encoded, ByteSpan signature)
{
    if (!m_checkOperation) return true;
    if (!m_checkOperation->WithRecovery()) return m_checkOperation->Verify(encoded, signature);
    // The recovered value may have lost leading zeros that the representative had.
    return EqualsZeroPadded(encoded, m_checkOperation->VerifyMessageRecovery(signature));
}

} // namespace ZARNBase
