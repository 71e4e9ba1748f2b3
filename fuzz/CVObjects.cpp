// Card-verifiable certificates, requests and authenticated requests (BSI TR-03110-3, C). The first byte chooses.

#include "Fuzzing.h"

#include <array>

namespace {

// Calls the getters one after another and ignores their status, since a refusal is a proper answer
// for odd input. The text buffers are reused because nothing reads what they hold.
void ReadCertificate(ICVCertificate& certificate)
{
    std::array<char, 1024> a{};
    std::array<char, 1024> b{};
    std::array<char, 1024> c{};
    static_cast<void>(certificate.GetAuthorityReference(a.data()));
    static_cast<void>(certificate.GetAuthorityReferenceParts(a.data(), b.data(), c.data()));
    static_cast<void>(certificate.GetHolderReference(a.data()));
    static_cast<void>(certificate.GetHolderReferenceParts(a.data(), b.data(), c.data()));
    int32_t bits = 0;
    HostBlob key{};
    static_cast<void>(certificate.GetPublicKey(a.data(), b.data(), &bits, &key));
    Free(key);
    HostTime effective{};
    HostTime expiration{};
    static_cast<void>(certificate.GetDates(&effective, &expiration));
    uint32_t value = 0;
    static_cast<void>(certificate.GetRole(&value));
    static_cast<void>(certificate.GetAccessRights(&value));
    int32_t result = 0;
    // The time checked is the certificate's own effective date, so the input governs both sides of
    // the comparison.
    static_cast<void>(certificate.CheckValidity(&effective, &result));
    static_cast<void>(certificate.GetFileName(a.data()));
    // The certificate is handed to its own verification, so the key and the signature both come
    // from the input.
    static_cast<void>(certificate.Verify(&certificate));
}

// Serves the plain request and the one inside a signed request alike. It does not release the
// request; that stays with the caller.
void ReadRequest(ICVCertificateRequest& request)
{
    std::array<char, 1024> a{};
    std::array<char, 1024> b{};
    static_cast<void>(request.GetHolderReference(a.data()));
    int32_t bits = 0;
    HostBlob key{};
    static_cast<void>(request.GetPublicKey(a.data(), b.data(), &bits, &key));
    Free(key);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    constexpr EntityTypeCode codes[] = {EntityType::CVCertificate, EntityType::CVCertificateRequest,
                                        EntityType::CVCertificateSignedRequest};
    // The remainder picks the type: a first byte of 5 gives 5 % 3 = 2, the signed request. That
    // byte is then left out of what is decoded.
    const EntityTypeCode code = codes[data[0] % 3];
    IZARNSerializableEntity* entity = Decoded(code, FuzzInput(data + 1, size - 1));
    if (!entity) return 0;
    if (code == EntityType::CVCertificate) {
        // The casts hold because the entity was created from the same code that is tested here.
        ReadCertificate(*static_cast<ICVCertificate*>(entity));
    } else if (code == EntityType::CVCertificateRequest) {
        ReadRequest(*static_cast<ICVCertificateRequest*>(entity));
    } else {
        auto& signedRequest = *static_cast<ICVCertificateSignedRequest*>(entity);
        std::array<char, 1024> reference{};
        static_cast<void>(signedRequest.GetAuthorityReference(reference.data()));
        ICVCertificateRequest* inner = nullptr;
        // The inner request is a separate object with its own Release, needed only when the call
        // succeeded.
        if (signedRequest.GetRequest(&inner) == Status::Ok) {
            ReadRequest(*inner);
            inner->Release();
        }
    }
    entity->Release();
    return 0;
}
