// A session from the first call to the last, and who frees what.

#include "Host.h"

#include <cstdio>

/// Initialises the library and gives its interface. Each success needs its exports.finalize().
StatusCode OpenSession(const Exports& exports, IZARN*& zarn)
{
    // CreationFailed if the self tests failed while the library was loaded: it must not be used then.
    const StatusCode initialized = exports.initialize();
    if (initialized != Status::Ok) return initialized;
    const StatusCode status = exports.getInterface(&zarn);
    if (status != Status::Ok) exports.finalize();
    return status;
}

/// Shows the three kinds of result: an entity that the host releases, a blob that goes back through FreeBlob and a
/// text of variable length that goes back through Free.
StatusCode PrintCertificate(IZARN& zarn, const Bytes& der)
{
    ICPCertificate* certificate = nullptr;
    StatusCode status = Create(zarn, EntityType::CPCertificate, certificate);
    if (status != Status::Ok) return status;

    status = certificate->Decode(In(der));
    ICPCertificateNames* issuer = nullptr;
    if (status == Status::Ok) status = certificate->GetIssuerNames(&issuer);
    if (status == Status::Ok) {
        char names[1025];
        status = issuer->GetText(names);
        if (status == Status::Ok) std::printf("issuer: %s\n", names);
        issuer->Release();
    }
    HostBlob serial{};
    if (status == Status::Ok) status = certificate->GetSerialNumber(&serial);
    if (status == Status::Ok) {
        char* hex = zarn.BytesToHex(&serial);
        if (hex) std::printf("serial number: %s\n", hex);
        zarn.Free(hex);
        zarn.FreeBlob(&serial);
    }
    certificate->Release();
    return status;
}

/// The text of a status for people: Ukrainian, in Windows-1251.
void PrintStatus(IZARN& zarn, StatusCode status)
{
    char text[68];
    zarn.GetErrorText(status, text);
    std::printf("%u: %s\n", status, text);
}
