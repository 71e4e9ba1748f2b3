#include "Documents/X509/CPCertificateAuthority.h"

#include "Certificates/X509/X509CA.h"
#include "Documents/Issuing.h"
#include "Documents/X509/CPCRL.h"
#include "Documents/X509/CPCRLProperties.h"
#include "Documents/X509/CPCertificate.h"
#include "Documents/X509/CPCertificateProperties.h"
#include "Documents/X509/CPCertificateRequest.h"

#include <ZARN/Codes.h>
#include <ZARN/ICPPrivateKey.h>

#include <optional>

using namespace ZARNBase;

namespace {

/// The properties entity with its parameters, or null for another entity or one that holds none.
CPCertificateProperties* PropertiesOf(ICPCertificateProperties* properties)
{
    auto* entity = dynamic_cast<CPCertificateProperties*>(properties);
    return entity && entity->HeldObject() ? entity : nullptr;
}

/// Seconds since 1970 as a CRL's times take them; nothing for 0 or a time that they cannot carry.
std::optional<uint32_t> CRLSeconds(int64_t seconds)
{
    if (seconds == 0 || !std::in_range<uint32_t>(seconds)) return std::nullopt;
    return static_cast<uint32_t>(seconds);
}

} // namespace

StatusCode CPCertificateAuthority::CreateSelfSignedCertificate(ICPPrivateKey* key, ICPCertificateProperties* properties,
                                                               uint32_t hashId, ICPCertificate** out)
{
    const PrivateKey* privateKey = Held<PrivateKey>(key);
    CPCertificateProperties* entity = PropertiesOf(properties);
    const std::optional<std::string> hash = HashNameOf(hashId);
    if (!privateKey || !entity || !hash || !out || !entity->IsComplete()) return Status::WrongParameter;
    // A self-signed certificate is a root, and the properties say so from now on.
    if (const StatusCode typed = properties->SetCertificateType(CertificateTypeId::Issuer)) return typed;
    return HandOutMade<CPCertificate>(*out, [&] {
        return ZARNBase::CreateSelfSignedCertificate(*entity->HeldObject(), *privateKey, *hash, entity->SerialNumber(),
                                                     GlobalPseudoRNG);
    });
}

StatusCode CPCertificateAuthority::CreateRequest(ICPPrivateKey* key, ICPCertificateProperties* properties,
                                                 uint32_t hashId, ICPCertificateRequest** out)
{
    const PrivateKey* privateKey = Held<PrivateKey>(key);
    const CPCertificateProperties* entity = PropertiesOf(properties);
    const std::optional<std::string> hash = HashNameOf(hashId);
    if (!privateKey || !entity || !hash || !out) return Status::WrongParameter;
    return HandOutMade<CPCertificateRequest>(*out, [&] {
        const X509CertificateParameters parameters =
            entity->HasNames() || entity->HasKeyUsage() ? *entity->HeldObject() : X509CertificateParameters();
        return CreatePKCS10Request(parameters, *privateKey, *hash, GlobalPseudoRNG);
    });
}

StatusCode CPCertificateAuthority::IssueCertificate(ICPPrivateKey* issuerKey, ICPCertificate* issuer,
                                                    ICPCertificateRequest* request,
                                                    ICPCertificateProperties* properties, uint32_t hashId,
                                                    ICPCertificate** out)
{
    const PrivateKey* privateKey = Held<PrivateKey>(issuerKey);
    const X509Certificate* issuerCertificate = Held<X509Certificate>(issuer);
    const PKCS10Request* held = Held<PKCS10Request>(request);
    const CPCertificateProperties* entity = PropertiesOf(properties);
    const std::optional<std::string> hash = HashNameOf(hashId);
    if (!privateKey || !issuerCertificate || !held || !entity || !hash || !out || entity->SerialNumber() == 0 ||
        !entity->HasValidity() || !entity->HasKeyUsage()) {
        return Status::WrongParameter;
    }
    return HandOutMade<CPCertificate>(*out, [&] {
        const X509CertificateParameters& parameters = *entity->HeldObject();
        X509CA authority(*issuerCertificate, *privateKey, *hash);
        return authority.SignRequest(*held, GlobalPseudoRNG, entity->SerialNumber(), parameters.start, parameters.end,
                                     parameters.usageStart, parameters.usageEnd, parameters);
    });
}

StatusCode CPCertificateAuthority::IssueCRL(ICPPrivateKey* issuerKey, ICPCertificate* issuer,
                                            ICPCRLProperties* properties, uint32_t hashId, ICPCRL** out)
{
    const PrivateKey* privateKey = Held<PrivateKey>(issuerKey);
    const X509Certificate* issuerCertificate = Held<X509Certificate>(issuer);
    const auto* entity = dynamic_cast<const CPCRLProperties*>(properties);
    const std::optional<std::string> hash = HashNameOf(hashId);
    if (!privateKey || !issuerCertificate || !entity || !hash || !out) return Status::WrongParameter;
    const std::optional<uint32_t> thisUpdate = CRLSeconds(entity->ThisUpdate());
    const std::optional<uint32_t> nextUpdate = CRLSeconds(entity->NextUpdate());
    if (entity->Number() == 0 || !thisUpdate || !nextUpdate) return Status::WrongParameter;
    return HandOutMade<CPCRL>(*out, [&] {
        X509CA authority(*issuerCertificate, *privateKey, *hash);
        return authority.NewCRL(entity->Entries(), static_cast<uint32_t>(entity->Number()), *thisUpdate, *nextUpdate,
                                GlobalPseudoRNG);
    });
}
