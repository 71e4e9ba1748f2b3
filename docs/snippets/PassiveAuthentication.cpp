// Passive authentication: the document signer's signature over the data groups' hashes, the signer's chain to a
// country signing CA that the inspection system trusts, and each data group read compared with its hash.

#include "Host.h"

#include <cstring>
#include <map>

/// The certificate among those that EF.SOD carries whose issuer and serial number name the signer.
/// \param signer  On success a new entity that the host releases.
StatusCode FindSigner(IZARN& zarn, ISOD& sod, ICPCertificatesList& carried, ICPCertificate*& signer)
{
    ICPCertificateNames* issuer = nullptr;
    HostBlob serial{};
    StatusCode status = sod.GetSignerIdentifier(&issuer, &serial); // once after each Decode
    if (status != Status::Ok) return status;
    char wanted[1025], names[1025];
    status = issuer->GetText(wanted);
    issuer->Release();

    ICPCertificate* candidate = nullptr;
    for (uint32_t index = 0; status == Status::Ok && !signer; ++index) {
        status = carried.Get(index, &candidate); // EndOfList after the last
        if (status != Status::Ok) break;
        HostBlob number{};
        ICPCertificateNames* candidateIssuer = nullptr;
        bool same = candidate->GetSerialNumber(&number) == Status::Ok && zarn.CompareBlobs(&number, &serial) &&
                    candidate->GetIssuerNames(&candidateIssuer) == Status::Ok &&
                    candidateIssuer->GetText(names) == Status::Ok && std::strcmp(names, wanted) == 0;
        if (candidateIssuer) candidateIssuer->Release();
        zarn.FreeBlob(&number);
        if (same) {
            signer = candidate;
        } else {
            candidate->Release();
        }
    }
    zarn.FreeBlob(&serial);
    return status == Status::EndOfList ? Status::NotFound : status;
}

/// The hash of a data group under the hash algorithm of the security object, made by the library: the only entry of a
/// security object built for it.
StatusCode HashOf(IZARN& zarn, uint32_t hashAlgorithm, uint32_t number, const Bytes& dataGroup, HostBlob& hash)
{
    ILDSSecurityObject* object = nullptr;
    StatusCode status = Create(zarn, EntityType::LDSSecurityObject, object);
    if (status != Status::Ok) return status;
    HostBlob encoding{};
    uint32_t read = 0, unused = 0;
    status = object->Begin(hashAlgorithm);
    if (status == Status::Ok) status = object->AddDataGroup(In(dataGroup), number);
    if (status == Status::Ok) status = object->Encode(&encoding);
    if (status == Status::Ok) status = object->Decode(&encoding);
    if (status == Status::Ok) status = object->GetHashAlgorithm(&unused);
    if (status == Status::Ok) status = object->GetNextDataGroupHash(&read, &hash);
    zarn.FreeBlob(&encoding);
    object->Release();
    return status;
}

/// \param cscaStore   An X.509 store that holds the country signing CAs, and their CRLs, that the host trusts.
/// \param dataGroups  The data groups read from the chip, by number, each whole as the chip holds it.
/// \return Ok only if the signature verifies, the store verifies the signer, and every data group read has the hash
///         that the security object signs for it; WrongSignature, AuthenticationFailed or another failure otherwise.
StatusCode PassiveAuthentication(IZARN& zarn, ICPCertificatesStore& cscaStore, const Bytes& efSod,
                                 const std::map<uint32_t, Bytes>& dataGroups)
{
    ISOD* sod = nullptr;
    ICPCertificatesList* carried = nullptr;
    ICPCertificate* signer = nullptr;
    ILDSSecurityObject* object = nullptr;
    StatusCode status = Create(zarn, EntityType::SOD, sod);
    if (status == Status::Ok) status = sod->Decode(In(efSod), &carried);
    if (status == Status::Ok) status = FindSigner(zarn, *sod, *carried, signer);
    if (status == Status::Ok) status = sod->VerifySignature(signer, nullptr);

    // The signer's chain, at the time of the inspection, against the store's roots and CRLs.
    uint32_t verdict = X509StoreStatusId::UnknownError;
    if (status == Status::Ok) status = cscaStore.CheckCertificate(signer, nullptr, &verdict, nullptr);
    if (status == Status::Ok && verdict != X509StoreStatusId::Verified) status = Status::AuthenticationFailed;

    // The signed hashes, by data group; a security object that signs two hashes of one data group is refused.
    HostBlob content{};
    uint32_t hashAlgorithm = 0;
    std::map<uint32_t, Bytes> signedHashes;
    if (status == Status::Ok) status = sod->GetContent(&content);
    if (status == Status::Ok) status = Create(zarn, EntityType::LDSSecurityObject, object);
    if (status == Status::Ok) status = object->Decode(&content);
    if (status == Status::Ok) status = object->GetHashAlgorithm(&hashAlgorithm);
    while (status == Status::Ok) {
        uint32_t number = 0;
        HostBlob signedHash{};
        status = object->GetNextDataGroupHash(&number, &signedHash);
        if (status == Status::Ok && !signedHashes.emplace(number, BytesOf(signedHash)).second)
            status = Status::AuthenticationFailed;
        zarn.FreeBlob(&signedHash);
    }
    if (status == Status::EndOfList) status = Status::Ok;

    // Each data group read against its own entry: the hash of what was read must equal the hash signed for it.
    for (auto read = dataGroups.begin(); status == Status::Ok && read != dataGroups.end(); ++read) {
        const auto signedHash = signedHashes.find(read->first);
        if (signedHash == signedHashes.end()) {
            status = Status::AuthenticationFailed;
            break;
        }
        HostBlob hash{};
        status = HashOf(zarn, hashAlgorithm, read->first, read->second, hash);
        if (status == Status::Ok && BytesOf(hash) != signedHash->second) status = Status::AuthenticationFailed;
        zarn.FreeBlob(&hash);
    }

    zarn.FreeBlob(&content);
    for (IZARNEntity* entity : {static_cast<IZARNEntity*>(object), static_cast<IZARNEntity*>(signer),
                                static_cast<IZARNEntity*>(carried), static_cast<IZARNEntity*>(sod)}) {
        if (entity) entity->Release();
    }
    return status;
}

/// The inspection system's store of country signing CAs, kept in a folder of "*.cer", "*.crt" and "*.crl" files.
/// \param store  On success a new entity that the host releases.
StatusCode OpenCSCAStore(IZARN& zarn, const char* folder, ICPCertificatesStore*& store)
{
    StatusCode status = Create(zarn, EntityType::CPCertificateStore, store);
    if (status == Status::Ok) status = store->SetOptions(600, 1); // verdicts remembered 10 minutes; CRLs revoke
    if (status == Status::Ok) status = store->Open(folder);
    if (status != Status::Ok && store) {
        store->Release();
        store = nullptr;
    }
    return status;
}
