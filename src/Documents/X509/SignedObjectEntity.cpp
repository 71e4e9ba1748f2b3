#include "Documents/X509/SignedObjectEntity.h"

using namespace ZARNBase;

namespace {

constexpr size_t MaxAlgorithmNameLength = 256;
constexpr size_t MaxKeyLength = 1024;

} // namespace

StatusCode CheckSignatureUnder(const X509Object& object, const X509SubjectObject& signer) noexcept
{
    return Guarded(Status::TransformationFailed, [&] {
        const std::unique_ptr<PublicKey> key = signer.SubjectPublicKey();
        return object.CheckSignature(*key) ? Status::Ok : Status::WrongSignature;
    });
}

StatusCode HandOutPublicKey(const X509SubjectObject& object, char* algorithm, int32_t* bits, HostBlob* key) noexcept
{
    if (!algorithm && !bits && !key) return Status::WrongParameter;
    return Guarded(Status::WrongFormat, [&] {
        const std::unique_ptr<PublicKey> publicKey = object.SubjectPublicKey();
        const std::string name = publicKey->AlgorithmName();
        if (algorithm) {
            if (const StatusCode status = HandOutText(name, MaxAlgorithmNameLength, algorithm)) return status;
        }
        // An RSA key takes messages one bit shorter than its modulus.
        if (bits) *bits = static_cast<int32_t>(publicKey->MaxInputBits() + (name == "RSA" ? 1 : 0));
        if (key) return HandOutField(publicKey->KeyBits().Span(), MaxKeyLength, *key);
        return Status::Ok;
    });
}

StatusCode HandOutPurpose(std::span<const OID> purposes, uint32_t index, char* out) noexcept
{
    if (!out) return Status::WrongParameter;
    if (index >= purposes.size()) return Status::EndOfList;
    return Guarded(Status::WrongFormat, [&] { return HandOutText(purposes[index].AsString(), MaxOIDTextLength, out); });
}
