// X.509 certificates (RFC 5280) and lists of them, as a host decodes and reads them. The first byte chooses which.

#include "Fuzzing.h"

#include <array>

namespace {

// Takes over the caller's reference and releases it at the end, so the caller must not use the
// pointer afterwards.
void ReadNames(ICPCertificateNames* names)
{
    std::array<char, 1024> a{};
    std::array<char, 1024> b{};
    std::array<char, 1024> c{};
    static_cast<void>(names->GetCommonName(a.data()));
    static_cast<void>(names->GetLocation(a.data(), b.data(), c.data()));
    static_cast<void>(names->GetSerialNumber(a.data()));
    static_cast<void>(names->GetOrganization(a.data(), b.data()));
    static_cast<void>(names->GetDNSName(a.data()));
    static_cast<void>(names->GetEMail(a.data()));
    static_cast<void>(names->GetText(a.data()));
    uint32_t hash = 0;
    static_cast<void>(names->GetHash(&hash));
    names->Release();
}

void ReadCertificate(ICPCertificate& certificate)
{
    // One blob serves several getters, so it is freed after each of them, before the next one
    // overwrites it.
    HostBlob blob{};
    static_cast<void>(certificate.GetSerialNumber(&blob));
    Free(blob);
    static_cast<void>(certificate.GetAuthorityKeyIdentifier(&blob));
    Free(blob);
    static_cast<void>(certificate.GetSubjectKeyIdentifier(&blob));
    Free(blob);
    uint32_t number = 0;
    static_cast<void>(certificate.GetSerialNumberValue(&number));
    static_cast<void>(certificate.GetKeyUsage(&number));
    HostTime start{};
    HostTime end{};
    static_cast<void>(certificate.GetValidity(&start, &end));
    int32_t flag = 0;
    static_cast<void>(certificate.GetCertificateType(&flag));
    // The start of the certificate's own validity is the time checked, so no clock enters and a
    // run can be repeated.
    static_cast<void>(certificate.CheckValidity(&start, &flag));
    std::array<char, 1024> text{};
    int32_t bits = 0;
    static_cast<void>(certificate.GetPublicKey(text.data(), &bits, &blob));
    Free(blob);
    // Ends at the first index that the getter refuses. The getter is called before the limit is
    // tested, so index 64 is still asked for, and the loop stops there at the latest.
    for (uint32_t index = 0; certificate.GetExtendedKeyUsage(index, text.data()) == Status::Ok && index < 64; ++index) {
    }
    static_cast<void>(certificate.GetFileName(text.data()));
    ICPCertificateNames* names = nullptr;
    if (certificate.GetSubjectNames(&names) == Status::Ok) ReadNames(names);
    // The pointer can be used again because ReadNames has released the subject's names.
    if (certificate.GetIssuerNames(&names) == Status::Ok) ReadNames(names);
    // Its own key, whatever it is, must not upset the verification.
    static_cast<void>(certificate.Verify(&certificate));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const FuzzInput rest(data + 1, size - 1);
    // Only the lowest bit counts: 0x01 chooses the list, 0x02 the single certificate. The byte
    // itself is not decoded.
    const EntityTypeCode code = (data[0] & 1) ? EntityType::CPCertificatesList : EntityType::CPCertificate;
    IZARNSerializableEntity* entity = Decoded(code, rest);
    if (!entity) return 0;
    // A list is not read further; for it the test is the decoding and re-encoding inside Decoded.
    if (code == EntityType::CPCertificate) ReadCertificate(*static_cast<ICPCertificate*>(entity));
    entity->Release();
    return 0;
}
