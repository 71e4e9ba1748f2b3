/*
 * Decodes the contents of a public key data object, then either verifies a signed object with the
 * key or hands the key's properties to the host. A failure while decoding comes back as the status
 * that the function gives to Guarded.
 */
#include "Documents/CVC/CVCObjectEntity.h"

#include "Certificates/CVC/CVCPublicKey.h"
#include "Cryptography/PublicKey/IFKey.h"

namespace {

constexpr size_t MaxKeyLength = 1024;

} // namespace

StatusCode VerifyWithKeyOf(const ZARNBase::CVCSignedObject& object, ZARNBase::ByteSpan keyContents,
                           const ZARNBase::OID& scheme) noexcept
{
    return Guarded(Status::TransformationFailed, [&] {
        const std::unique_ptr<ZARNBase::PublicKey> key = ZARNBase::DecodeCVCPublicKey(keyContents);
        return object.CheckSignatureUnder(*key, scheme, object.Signature()) ? Status::Ok : Status::WrongSignature;
    });
}

StatusCode HandOutCVCPublicKey(ZARNBase::ByteSpan contents, char* algorithmName, char* algorithmOID, int32_t* bits,
                               HostBlob* key) noexcept
{
    // Each output is optional, but a call that asks for nothing is refused.
    if (!algorithmName && !algorithmOID && !bits && !key) return Status::WrongParameter;
    return Guarded(Status::WrongFormat, [&] {
        const std::unique_ptr<ZARNBase::PublicKey> publicKey = ZARNBase::DecodeCVCPublicKey(contents);
        // Outputs are filled in order, so a failure at a later one leaves the earlier ones
        // written.
        if (algorithmName) {
            if (const StatusCode status = HandOutText(publicKey->AlgorithmName(), MaxOIDTextLength, algorithmName)) {
                return status;
            }
        }
        if (algorithmOID) {
            const std::string dotted = ZARNBase::DecodeCVCKeyAlgorithm(contents).oid.AsString();
            if (const StatusCode status = HandOutText(dotted, MaxOIDTextLength, algorithmOID)) return status;
        }
        // A key with a modulus reports the modulus's length; another kind reports its
        // MaxInputBits.
        if (bits) {
            const auto* rsaKey = dynamic_cast<const ZARNBase::IFPublicKey*>(publicKey.get());
            *bits = static_cast<int32_t>(rsaKey ? rsaKey->N().Bits() : publicKey->MaxInputBits());
        }
        return key ? HandOutField(publicKey->KeyBits(), MaxKeyLength, *key) : Status::Ok;
    });
}
