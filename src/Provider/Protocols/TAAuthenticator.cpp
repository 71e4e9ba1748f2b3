#include "Provider/Protocols/TAAuthenticator.h"

#include "Common/Runtime/FixedPRNG.h"
#include "Common/Runtime/LibraryState.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/Signature/PublicKeySigner.h"

#include <ZARN/ICPPrivateKey.h>

#include <optional>

StatusCode TAAuthenticator::Sign(ICPPrivateKey* key, const char* signatureOID, const HostBlob* partA,
                                 const HostBlob* partB, const HostBlob* partC, const HostBlob* fixedRandom,
                                 const HostBlob* auxiliaryData, HostBlob* signature)
{
    if (!key || !IsTextOfLength(signatureOID, MaxOIDTextLength) || !signature) return Status::WrongParameter;
    if (!HasBytes(partA) || !HasBytes(partB) || !HasBytes(partC)) return Status::WrongParameter;
    const auto* holder = dynamic_cast<const Holder<ZARNBase::PrivateKey>*>(static_cast<IZARNEntity*>(key));
    if (!holder) return Status::WrongParameter;
    const ZARNBase::PrivateKey* privateKey = holder->HeldObject();
    if (!privateKey) return Status::WrongState;

    return Guarded(Status::TransformationFailed, [&] {
        const std::string name = ZARNBase::GlobalState().GetOption("OIDToString", signatureOID);
        if (name.empty()) return Status::NotSupported;
        std::optional<ZARNBase::PublicKeySigner> made;
        try {
            made.emplace(ZARNBase::SchemeSigner(*privateKey, name, ZARNBase::SignatureFormat::Plain));
        } catch (const ZARNBase::SchemeKeyMismatch&) {
            return Status::WrongParameter;
        }
        ZARNBase::PublicKeySigner& signer = *made;
        if ((fixedRandom && !HasBytes(fixedRandom)) || (auxiliaryData && !HasBytes(auxiliaryData))) {
            return Status::WrongParameter;
        }
        signer.Update(BytesOf(partC));
        signer.Update(BytesOf(partB));
        signer.Update(BytesOf(partA));
        if (auxiliaryData) signer.Update(BytesOf(auxiliaryData));
        ZARNBase::SecureBuffer bytes;
        if (fixedRandom) {
            ZARNBase::FixedPRNG random(BytesOf(fixedRandom));
            bytes = signer.Signature(random);
        } else {
            bytes = signer.Signature(ZARNBase::GlobalPseudoRNG);
        }
        return SecureBufferToHostBlob(bytes, *signature) ? Status::Ok : Status::TransformationFailed;
    });
}
