/*
 * Declares the certificate store entity, which owns one CVCStore and remembers the folder and
 * cache time from which Load can build it anew. A new object is already loaded, in memory alone,
 * until Open gives it a folder. Close drops the store but keeps both settings.
 */
#pragma once

#include "Certificates/CVC/CVCStore.h"
#include "Provider/Entity.h"

#include <ZARN/ICVCertificatesStore.h>

#include <memory>
#include <string>

class CVCertificateStore final : public Entity<ICVCertificatesStore> {
public:
    // m_folder is still empty here, so this creates a store without files. The default member
    // values are set before the body runs, so Load already sees the cache time. Its status is not
    // kept; IsLoaded tells whether it succeeded.
    CVCertificateStore() { Load(); }

    StatusCode ZARN_CALL Open(const char* folder) override;
    HostBool ZARN_CALL IsLoaded() override { return m_store ? 1 : 0; }
    StatusCode ZARN_CALL Close() override;
    StatusCode ZARN_CALL Load() override;
    StatusCode ZARN_CALL SetOptions(uint32_t cacheSeconds) override;
    StatusCode ZARN_CALL AddCertificate(ICVCertificate* certificate) override;
    StatusCode ZARN_CALL AddCertificateEncoded(const HostBlob* der) override;
    StatusCode ZARN_CALL AddCertificateInMemory(ICVCertificate* certificate) override;
    StatusCode ZARN_CALL AddCertificateInMemoryEncoded(const HostBlob* der) override;
    StatusCode ZARN_CALL GetCertificatesCount(HostBool filterByRole, uint32_t role, uint32_t* count) override;
    StatusCode ZARN_CALL GetCertificate(uint32_t index, HostBool filterByRole, uint32_t role,
                                        ICVCertificate** out) override;
    StatusCode ZARN_CALL GetCertificateAt(uint32_t index, ICVCertificate** out) override;
    StatusCode ZARN_CALL FindCertificate(const char* holderReference, ICVCertificate** out) override;
    StatusCode ZARN_CALL IsCertificateVerified(ICVCertificate* certificate, HostBool* verified) override;
    StatusCode ZARN_CALL CheckCertificate(ICVCertificate* certificate, const HostTime* time, uint32_t* status) override;
    StatusCode ZARN_CALL GetChain(ICVCertificate* certificate, ICVCertificatesList** out) override;
    StatusCode ZARN_CALL GetAuthorityChain(ICVCertificate* authority, const HostTime* time,
                                           ICVCertificatesList** out) override;
    StatusCode ZARN_CALL GetRootCertificate(ICVCertificate* certificate, ICVCertificate** out) override;
    StatusCode ZARN_CALL RemoveCertificate(ICVCertificate* certificate) override;

private:
    // 1800 seconds are 30 minutes.
    static constexpr uint32_t DefaultCacheSeconds = 1800;

    std::unique_ptr<ZARNBase::CVCStore> m_store; // Null while not loaded.
    std::string m_folder;                        // Empty: in memory alone.
    // Outlives m_store: Load hands it to each store it creates.
    uint32_t m_cacheSeconds = DefaultCacheSeconds;
};
