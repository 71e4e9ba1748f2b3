#include "Cryptography/Signature/PublicKeyVerifier.h"

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/BigInteger/BigInteger.h"
#include "Cryptography/PublicKey/OperationLookup.h"
#include "Cryptography/Signature/NoRandomNumberGenerator.h"

namespace ZARNBase {
namespace {

/// \throws std::invalid_argument, also for an encoding other than the DER of the integers read
SecureBuffer ToPlain(ByteSpan derSignature, size_t parts, size_t partSize)
{
    BERDecoder integers(BERDecoder(derSignature).ExpectObject(ASN1Tag::Sequence, ASN1Class::Constructed));

    SecureBuffer plainSignature;
    DEREncoder reencoded;
    size_t found = 0;
    for (; found < parts && integers.HasMoreItems(); ++found) {
        BigInteger part;
        integers.DecodeInteger(part);
        // The plain form has no signs, so -r would pass for r.
        if (part.IsNegative()) throw DecodingError("Public key verifier - negative signature part");
        plainSignature.Append(BigInteger::EncodeFixed(part, partSize));
        reencoded.EncodeInteger(part);
    }
    if (found != parts || integers.HasMoreItems())
        throw std::invalid_argument("Public key verifier - signature size is invalid");
    // RFC 5280 (4.1.1.3) and RFC 3279 (2.2.2, 2.2.3) sign in DER, which gives each pair of integers one encoding:
    // other lengths, padding or bytes after the SEQUENCE make another signature of the same r and s.
    if (!BuffersEqual(WrapInSequence(reencoded.TakeContents()), derSignature))
        throw DecodingError("Public key verifier - signature is not DER");
    return plainSignature;
}

} // namespace

PublicKeyVerifier::PublicKeyVerifier(const PublicKey& key, std::string_view encoding, SignatureFormat format)
    : m_operation(FindOperation(&Provider::VerificationOperation, key, "Public key verifier")),
      m_encoding(GetEMSA(encoding)), m_format(format)
{
}

void PublicKeyVerifier::Update(ByteSpan bytes)
{
    m_encoding->Update(bytes);
}

bool PublicKeyVerifier::CheckSignature(ByteSpan signature)
{
    // Taken first, so that no outcome leaves this message in front of the next.
    const SecureBuffer raw = m_encoding->RawData();
    try {
        if (m_format == SignatureFormat::Plain) return ValidateSignature(raw, signature);
        if (m_format != SignatureFormat::DER) return false;
        return ValidateSignature(raw, ToPlain(signature, m_operation->MessageParts(), m_operation->MessagePartSize()));
    } catch (const std::invalid_argument&) {
        return false;
    }
}

bool PublicKeyVerifier::VerifyMessage(ByteSpan message, ByteSpan signature)
{
    Update(message);
    return CheckSignature(signature);
}

bool PublicKeyVerifier::ValidateSignature(ByteSpan raw, ByteSpan plainSignature)
{
    const size_t keyBits = m_operation->MaxInputBits();
    if (m_operation->WithRecovery()) {
        // RFC 8017 (8.1.2, 8.2.2): an RSA signature is exactly as long as the modulus, one bit longer than the largest
        // input. Zeros in front, or a leading zero left out, give the same number but another signature.
        if (plainSignature.size() != (keyBits + 8) / 8) return false;
        return m_encoding->Verify(m_operation->VerifyMessageRecovery(plainSignature), raw, keyBits);
    }

    NoRandomNumberGenerator noGenerator;
    return m_operation->Verify(m_encoding->Encode(raw, keyBits, noGenerator), plainSignature);
}

} // namespace ZARNBase
