/*
 * Makes the signed objects of a card-verifiable certificate hierarchy from the entities that the
 * host passes in. Each method takes the held objects out of those entities and refuses missing or
 * unsuitable ones with WrongParameter before anything is signed. The making is left to one issuing
 * function, run by HandOutMade, which hands the result out as a new entity. The class keeps no
 * state of its own; randomness comes from the global generator.
 */
#include "Documents/CVC/CVCertificateAuthority.h"

#include "Certificates/CVC/CVCIssuing.h"
#include "Documents/CVC/CVCertificate.h"
#include "Documents/CVC/CVCertificateProperties.h"
#include "Documents/CVC/CVCertificateRequest.h"
#include "Documents/Issuing.h"

#include <ZARN/Codes.h>
#include <ZARN/ICPPrivateKey.h>

#include <optional>

using namespace ZARNBase;

namespace {

/// Whether both dates lie in the years 2000 to 2099, the only ones that a CV date names: it holds two digits of the
/// year (BSI TR-03110-3), so any other would be written as a day of another century.
bool HasCVDates(const CVCPropertiesRecord& record)
{
    // The range is half-open: 4102444799, the last second of 2099, fits and 4102444800 does not.
    // An unset date, 0, lies below it and fails too.
    constexpr int64_t First = 946684800; // 2000-01-01 00:00:00 UTC
    constexpr int64_t Past = 4102444800; // 2100-01-01 00:00:00 UTC
    const auto fits = [](int64_t seconds) { return seconds >= First && seconds < Past; };
    return fits(record.effective) && fits(record.expiration);
}

/// The seconds of a date of HasCVDates, as the issuing functions take them.
uint32_t Seconds32(int64_t seconds)
{
    // Nothing is cut off: the largest accepted value, 4102444799, is below 2^32 = 4294967296. It
    // is above 2^31, so a signed 32-bit type would not hold it.
    return static_cast<uint32_t>(seconds);
}

} // namespace

StatusCode CVCertificateAuthority::CreateSelfSignedCertificate(ICPPrivateKey* key, ICVCertificateProperties* properties,
                                                               uint32_t hashId, ICVCertificate** out)
{
    const PrivateKey* privateKey = Held<PrivateKey>(key);
    const CVCPropertiesRecord* record = Held<CVCPropertiesRecord>(properties);
    const std::optional<std::string> hash = HashNameOf(hashId);
    // The null tests must stand before the calls on record, which are then not reached without
    // one.
    if (!privateKey || !record || !hash || !out || !record->IsComplete() || !HasCVDates(*record) ||
        record->role != CVCRoleId::CVCA) {
        return Status::WrongParameter;
    }
    return HandOutMade<CVCertificate>(*out, [&] {
        // The holder's reference serves as the authority's, for the certificate is its own issuer.
        // The two flags that follow are iris, then fingerprints; both are bool, so a swap would
        // compile unnoticed.
        return MakeSelfSignedCVCertificate(*privateKey, *hash, CVCAuthorityReference(record->holderReference),
                                           (record->accessRights & AccessRightBit::Iris) != 0,
                                           (record->accessRights & AccessRightBit::Fingerprints) != 0,
                                           Seconds32(record->effective), Seconds32(record->expiration),
                                           GlobalPseudoRNG);
    });
}

StatusCode CVCertificateAuthority::CreateRequest(ICPPrivateKey* key, ICVCertificateProperties* properties,
                                                 uint32_t hashId, ICVCertificateRequest** out)
{
    const PrivateKey* privateKey = Held<PrivateKey>(key);
    const CVCPropertiesRecord* record = Held<CVCPropertiesRecord>(properties);
    const std::optional<std::string> hash = HashNameOf(hashId);
    // A request needs just a name and a key: the record's dates, role and access rights are
    // neither checked nor used.
    if (!privateKey || !record || !hash || !out || !record->HasHolderReference()) return Status::WrongParameter;
    return HandOutMade<CVCertificateRequest>(*out, [&] {
        return MakeCVCRequest(*privateKey, CVCHolderReference(record->holderReference), *hash, GlobalPseudoRNG);
    });
}

StatusCode CVCertificateAuthority::IssueCertificate(ICPPrivateKey* issuerKey, ICVCertificate* issuer,
                                                    ICVCertificateRequest* request,
                                                    ICVCertificateProperties* properties, uint32_t hashId,
                                                    ICVCertificate** out)
{
    const PrivateKey* privateKey = Held<PrivateKey>(issuerKey);
    const CVCCertificate* issuerCertificate = Held<CVCCertificate>(issuer);
    const CVCRequest* held = Held<CVCRequest>(request);
    const CVCPropertiesRecord* record = Held<CVCPropertiesRecord>(properties);
    // HasDates is asked for rather than IsComplete, since the record's holder reference is not
    // used here; the request is passed on whole. The CVCA role is refused, as it belongs to
    // CreateSelfSignedCertificate.
    if (!privateKey || !issuerCertificate || !held || !record || !HashNameOf(hashId) || !out || !record->HasDates() ||
        !HasCVDates(*record) || record->role == CVCRoleId::CVCA) {
        return Status::WrongParameter;
    }
    return HandOutMade<CVCertificate>(*out, [&] {
        // The role becomes one flag: true for a domestic DV, while a foreign DV and an inspection
        // system both arrive as false.
        return MakeCVCertificate(*issuerCertificate, *privateKey, *held, record->role == CVCRoleId::DomesticDV,
                                 Seconds32(record->effective), Seconds32(record->expiration), GlobalPseudoRNG);
    });
}

StatusCode CVCertificateAuthority::SignCertificate(ICPPrivateKey* signerKey, ICVCertificate* signer,
                                                   ICVCertificate* signee, ICVCertificate** out)
{
    const PrivateKey* privateKey = Held<PrivateKey>(signerKey);
    const CVCCertificate* signerCertificate = Held<CVCCertificate>(signer);
    const CVCCertificate* signeeCertificate = Held<CVCCertificate>(signee);
    // No properties or hash are taken: the new certificate is made from the signee's, with the
    // signer's certificate and key.
    if (!privateKey || !signerCertificate || !signeeCertificate || !out) return Status::WrongParameter;
    return HandOutMade<CVCertificate>(*out, [&] {
        return ResignCVCertificate(*signerCertificate, *privateKey, *signeeCertificate, GlobalPseudoRNG);
    });
}

StatusCode CVCertificateAuthority::CreateAuthenticatedRequest(ICPPrivateKey* key, ICVCertificate* signer,
                                                              ICVCertificateRequest* request,
                                                              ICVCertificateSignedRequest** out)
{
    const PrivateKey* privateKey = Held<PrivateKey>(key);
    const CVCCertificate* signerCertificate = Held<CVCCertificate>(signer);
    const CVCRequest* held = Held<CVCRequest>(request);
    if (!privateKey || !signerCertificate || !held || !out) return Status::WrongParameter;
    // The result is an entity of another type than the request; its GetRequest hands the inner
    // request back.
    return HandOutMade<CVCertificateSignedRequest>(
        *out, [&] { return MakeCVCADO(*signerCertificate, *privateKey, *held, GlobalPseudoRNG); });
}
