// Domains and points from outside: the DER of a standardised domain, and the chip's mapping value on a known one.
// The first byte chooses what the rest is.

#include "Fuzzing.h"

#include <array>

namespace {

constexpr const char* ECDHGenericMapping = "0.4.0.127.0.7.2.2.4.2.2";
constexpr const char* DHGenericMapping = "0.4.0.127.0.7.2.2.4.1.2";

// Judges the calls that take bytes from the input, where these failures are acceptable. Calls with
// fixed arguments go through Expect with Ok alone.
void Check(StatusCode status)
{
    Expect(status, {Status::Ok, Status::TransformationFailed, Status::WrongParameter, Status::CreationFailed});
}

// Sets the named domain and the private key before the nonce is mapped with the chip's value. The
// mapping scheme must have been set by the caller and must suit the domain.
void MapChipValue(IEACEphemeralParameters& parameters, const char* domain, FuzzInput chipValue)
{
    // The nonce and the key are fixed, so the chip's value is all that varies and a finding can be
    // repeated.
    std::array<uint8_t, 16> nonce{};
    nonce.fill(0x5A);
    std::array<uint8_t, 32> mappingKey{};
    mappingKey.fill(0x11);
    const HostBlob nonceBlob = BlobOf(nonce);
    const HostBlob keyBlob = BlobOf(mappingKey);
    const HostBlob chip = BlobOf(chipValue);
    Expect(parameters.SetDomainByName(domain), {Status::Ok});
    Expect(parameters.SetPrivateKey(&keyBlob), {Status::Ok});
    Check(parameters.MapNonce(&nonceBlob, &chip));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const FuzzInput rest(data + 1, size - 1);
    const HostBlob restBlob = BlobOf(rest);
    auto* parameters = MakeEntity<IEACEphemeralParameters>(EntityType::EACEphemeralParameters);
    // The remainder chooses the case: a first byte of 6 gives 2, the chip's value on the elliptic
    // curve.
    switch (data[0] % 4) {
    case 0:
        Expect(parameters->SetParameters(ECDHGenericMapping), {Status::Ok});
        Check(parameters->SetDomain(&restBlob));
        break;
    case 1:
        Expect(parameters->SetParameters(DHGenericMapping), {Status::Ok});
        Check(parameters->SetDomain(&restBlob));
        break;
    case 2:
        Expect(parameters->SetParameters(ECDHGenericMapping), {Status::Ok});
        MapChipValue(*parameters, "Brainpool256r1", rest);
        break;
    default:
        Expect(parameters->SetParameters(DHGenericMapping), {Status::Ok});
        MapChipValue(*parameters, "MODP/BSI/1024", rest);
        break;
    }
    HostBlob mapped{};
    // Asked in all four cases, even where no nonce was mapped, so a refusal is not a finding.
    if (parameters->GetMappedDomain(&mapped) == Status::Ok) Provider().FreeBlob(&mapped);
    parameters->Release();
    return 0;
}
