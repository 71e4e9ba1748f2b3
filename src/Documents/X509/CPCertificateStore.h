/*
 * Declares a host-facing certificate store built round one X509Store, kept in m_store beside a
 * folder name and the host's options. The constructor calls Load at once, and IsLoaded answers
 * from m_store alone, so that pointer is the record of whether the store is open. Calls report by
 * StatusCode, while objects, counts and flags go out through pointer parameters.
 */
#pragma once

#include "Certificates/X509/X509Store.h"
#include "Provider/Entity.h"

#include <ZARN/ICPCertificatesStore.h>

#include <memory>
#include <optional>
#include <string>

/// An X509Store over a folder, which it reads at each load and writes as certificates and CRLs are added.
class CPCertificateStore final : public Entity<ICPCertificatesStore> {
public:
    /// A store in memory alone, loaded.
    CPCertificateStore() { static_cast<void>(Load()); }

    StatusCode ZARN_CALL Open(const char* directory) override;
    StatusCode ZARN_CALL GetDirectory(char* out) override;
    // No separate flag has to be kept in step with m_store. The constructor discards the status of
    // Load, so a host can ask here whether a new object has a store.
    HostBool ZARN_CALL IsLoaded() override { return m_store ? 1 : 0; }
    StatusCode ZARN_CALL Close() override;
    StatusCode ZARN_CALL Load() override;
    StatusCode ZARN_CALL SetOptions(uint32_t cacheSeconds, int32_t checkRevocation) override;

    StatusCode ZARN_CALL AddCertificate(ICPCertificate* certificate) override;
    StatusCode ZARN_CALL AddCertificateEncoded(const HostBlob* certificate) override;
    StatusCode ZARN_CALL AddCRL(ICPCRL* crl) override;
    StatusCode ZARN_CALL AddCRLEncoded(const HostBlob* crl) override;
    StatusCode ZARN_CALL AddCertificateInMemory(ICPCertificate* certificate) override;
    StatusCode ZARN_CALL AddCertificateInMemoryEncoded(const HostBlob* certificate) override;
    StatusCode ZARN_CALL AddCRLInMemory(ICPCRL* crl) override;
    StatusCode ZARN_CALL AddCRLInMemoryEncoded(const HostBlob* crl) override;

    StatusCode ZARN_CALL GetCertificatesCount(int32_t filter, int32_t type, uint32_t* count) override;
    StatusCode ZARN_CALL GetCertificate(uint32_t index, int32_t filter, int32_t type, ICPCertificate** out) override;
    StatusCode ZARN_CALL GetCRL(uint32_t index, ICPCRL** out) override;
    StatusCode ZARN_CALL GetCertificateAt(uint32_t index, ICPCertificate** out) override;

    // The serial number comes as bytes, as text or as a 32-bit value. The last form reaches no
    // further than 4294967295, and X.509 serial numbers may be up to 20 bytes long, so longer ones
    // need one of the other two.
    StatusCode ZARN_CALL FindCertificate(ICPCertificateNames* issuer, const HostBlob* serial,
                                         ICPCertificate** out) override;
    StatusCode ZARN_CALL FindCertificateBySerialText(ICPCertificateNames* issuer, const char* serial,
                                                     ICPCertificate** out) override;
    StatusCode ZARN_CALL FindCertificateBySerialValue(ICPCertificateNames* issuer, uint32_t serial,
                                                      ICPCertificate** out) override;
    StatusCode ZARN_CALL FindCertificateByKeyIdentifier(const HostBlob* keyIdentifier, ICPCertificate** out) override;
    StatusCode ZARN_CALL FindCRL(ICPCertificateNames* issuer, const HostBlob* keyIdentifier, ICPCRL** out) override;
    StatusCode ZARN_CALL FindCRLByKeyIdentifierText(ICPCertificateNames* issuer, const char* keyIdentifier,
                                                    ICPCRL** out) override;

    StatusCode ZARN_CALL IsCertificateVerified(ICPCertificate* certificate, int32_t* verified) override;
    StatusCode ZARN_CALL CheckCertificate(ICPCertificate* certificate, const HostTime* time, uint32_t* status,
                                          uint32_t* reason) override;
    StatusCode ZARN_CALL GetChain(ICPCertificate* certificate, ICPCertificatesList** out) override;
    StatusCode ZARN_CALL HasValidCRL(ICPCertificateNames* issuer, const HostBlob* keyIdentifier, const HostTime* time,
                                     int32_t* valid) override;

    StatusCode ZARN_CALL RemoveCertificate(ICPCertificate* certificate) override;
    StatusCode ZARN_CALL RemoveCRL(ICPCRL* crl) override;

private:
    // Returns no status, so a caller cannot learn from the result whether one file was taken.
    void LoadFile(const std::string& path, bool isCRL);
    /// The file of that name in the folder.
    std::string PathOf(std::string_view fileName) const;
    /// The file in the folder for a new object of the file name, where it takes no other file's place.
    std::optional<std::string> NewPath(std::string_view fileName) const;

    // Owned here alone: resetting or replacing it destroys the X509Store, so no pointer into the
    // old one may be kept across that.
    std::unique_ptr<ZARNBase::X509Store> m_store; // Null while closed.
    // Empty at first. The initialisers of these members run before the constructor's body, so its
    // call of Load sees no folder name and m_optionsSet false.
    std::string m_directory;
    // Needed beside the two values below, because a host may also pass 0 and true, and the values
    // alone could not tell that from the defaults.
    bool m_optionsSet = false;
    uint32_t m_cacheSeconds = 0;
    bool m_checkRevocation = true;
};
