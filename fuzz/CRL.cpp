// X.509 CRLs (RFC 5280, 5), with every entry read.

#include "Fuzzing.h"

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Null means that the input did not decode, which is an ordinary outcome here.
    auto* crl = static_cast<ICPCRL*>(Decoded(EntityType::CPCRL, FuzzInput(data, size)));
    if (!crl) return 0;
    uint32_t number = 0;
    static_cast<void>(crl->GetCRLNumber(&number));
    HostBlob blob{};
    static_cast<void>(crl->GetAuthorityKeyIdentifier(&blob));
    Free(blob);
    HostTime thisUpdate{};
    HostTime nextUpdate{};
    static_cast<void>(crl->GetUpdateTimes(&thisUpdate, &nextUpdate));
    uint32_t count = 0;
    if (crl->GetRevokedCount(&count) == Status::Ok) {
        // The bound takes in `index == count`, so one entry past the reported number is asked for
        // too. The cap of 4096 limits the time that one input can take.
        for (uint32_t index = 0; index <= count && index < 4096; ++index) {
            HostTime date{};
            uint32_t reason = 0;
            static_cast<void>(crl->GetRevokedEntry(index, &blob, &date, &reason));
            // The blob serves every round, so it is freed before the next call fills it.
            Free(blob);
        }
    }
    std::array<char, 1024> name{};
    static_cast<void>(crl->GetFileName(name.data()));
    ICPCertificateNames* issuer = nullptr;
    // The names are an object of their own, released apart from the CRL and only if they were
    // handed out.
    if (crl->GetIssuerNames(&issuer) == Status::Ok) issuer->Release();
    crl->Release();
    return 0;
}
