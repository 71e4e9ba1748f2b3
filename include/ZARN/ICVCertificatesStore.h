#pragma once

#include <ZARN/ICVCertificatesList.h>

/// Card-verifiable certificates against which others are verified, kept as "<holder reference>.cvcert" files of DER
/// in one folder, or in memory alone. Made by IZARN::CreateEntity with EntityType::CVCertificateStore, it is loaded
/// at once, empty and without a folder. It holds at most one certificate for each holder reference: the first one
/// read or added stays.
/// Slots 7 and 9 to 20 answer WrongState while the store is not loaded. Certificates are entities of this library;
/// an empty one is WrongParameter.
class ICVCertificatesStore : public IZARNEntity {
public:
    /// Slot 2. Keeps the folder and loads it, as Load.
    virtual StatusCode ZARN_CALL Open(const char* folder) = 0;

    /// Slot 3. 1 if the store is loaded, else 0; not a status.
    virtual HostBool ZARN_CALL IsLoaded() = 0;

    /// Slot 4. Forgets every certificate; nothing is loaded until Open or Load.
    virtual StatusCode ZARN_CALL Close() = 0;

    /// Slot 5. Reads every "*.cvcert" file of the folder again, skipping those that cannot be read or decoded, and
    /// those longer than 64 KiB, far more than any CV certificate, unread; what was added in memory and every
    /// verification are forgotten.
    virtual StatusCode ZARN_CALL Load() = 0;

    /// Slot 6. How long a successful verification is remembered: 1800 seconds unless set. Kept across Close.
    virtual StatusCode ZARN_CALL SetOptions(uint32_t cacheSeconds) = 0;

    /// Slot 7. Writes the certificate to the folder and adds it; without a folder as AddCertificateInMemory. It goes to
    /// its own file if the store holds it from one, and otherwise under the name of ICVCertificate::GetFileName, or,
    /// where the folder has a file of that name in any case or a stored certificate claims it, "<name> (2).cvcert",
    /// "<name> (3).cvcert" and so on, which the next load reads as well: never over another certificate's file. A
    /// failure leaves no new file behind.
    /// \return FileCreationFailed or WriteFailed if the file cannot be written, FileCreationFailed also if the folder
    ///         cannot be searched for a free name; TransformationFailed if the certificate cannot be encoded, has no
    ///         usable holder reference, or the store holds another certificate of its holder reference (whose file is
    ///         then left as it is).
    virtual StatusCode ZARN_CALL AddCertificate(ICVCertificate* certificate) = 0;

    /// Slot 8. AddCertificate for the certificate of the DER. \return What ICVCertificate::Decode answers.
    virtual StatusCode ZARN_CALL AddCertificateEncoded(const HostBlob* der) = 0;

    /// Slot 9. Adds the certificate without writing a file.
    /// \return TransformationFailed if the store holds another certificate of its holder reference, which it keeps.
    virtual StatusCode ZARN_CALL AddCertificateInMemory(ICVCertificate* certificate) = 0;

    /// Slot 10. AddCertificateInMemory for the certificate of the DER.
    virtual StatusCode ZARN_CALL AddCertificateInMemoryEncoded(const HostBlob* der) = 0;

    /// Slot 11. The number of certificates, or with `filterByRole` of those whose role is `role` (CVCRoleId).
    virtual StatusCode ZARN_CALL GetCertificatesCount(HostBool filterByRole, uint32_t role, uint32_t* count) = 0;

    /// Slot 12. A new entity with a copy of the index-th of them, in the order of adding; the caller releases it.
    /// \return EndOfList for an index at or past the count.
    virtual StatusCode ZARN_CALL GetCertificate(uint32_t index, HostBool filterByRole, uint32_t role,
                                                ICVCertificate** out) = 0;

    /// Slot 13. GetCertificate without the filter.
    virtual StatusCode ZARN_CALL GetCertificateAt(uint32_t index, ICVCertificate** out) = 0;

    /// Slot 14. A new entity with a copy of the certificate of this holder reference. \return NotFound if none.
    virtual StatusCode ZARN_CALL FindCertificate(const char* holderReference, ICVCertificate** out) = 0;

    /// Slot 15. `verified` 1 if this very certificate is stored and was verified within the cache time, and no
    /// certificate has been removed since, else 0.
    virtual StatusCode ZARN_CALL IsCertificateVerified(ICVCertificate* certificate, HostBool* verified) = 0;

    /// Slot 16. Verifies the certificate and its chain up to a stored self-signed CVCA certificate: the certificate
    /// at the time, each issuer at the effective date of the certificate that it issued. Each signature is checked
    /// under the issuer's key in the scheme that the issuer's certificate names (BSI TR-03110-3). An EC key without
    /// domain parameters takes those of its issuer. A self-signed certificate verifies only if it is stored.
    /// \param time    UTC; null for now.
    /// \param status  0 verified, 2 a bad signature, 3 no issuer (or a chain that runs in a circle), 4 not yet
    ///                valid, 5 expired, 6 a role out of place: an inspection system as an issuer, a certificate of
    ///                the CVCA role issued by another than a CVCA, or a self-signed root of another role than CVCA.
    /// \return WrongParameter also for a time that is not valid; TransformationFailed if an issuer's key cannot be
    ///         read.
    virtual StatusCode ZARN_CALL CheckCertificate(ICVCertificate* certificate, const HostTime* time,
                                                  uint32_t* status) = 0;

    /// Slot 17. A new list: the certificate, then its issuers up to the self-signed root.
    /// \return TransformationFailed if there is no such chain.
    virtual StatusCode ZARN_CALL GetChain(ICVCertificate* certificate, ICVCertificatesList** out) = 0;

    /// Slot 18. A new list from a certificate that the authority issued down to an inspection system, each valid at
    /// the time (UTC; null for now) and the first such in the order of adding; a certificate of the CVCA role below
    /// another than a CVCA is passed over.
    /// \return TransformationFailed if there is no such chain.
    virtual StatusCode ZARN_CALL GetAuthorityChain(ICVCertificate* authority, const HostTime* time,
                                                   ICVCertificatesList** out) = 0;

    /// Slot 19. A new entity with the self-signed root of the certificate's chain.
    /// \return TransformationFailed if there is no such chain.
    virtual StatusCode ZARN_CALL GetRootCertificate(ICVCertificate* certificate, ICVCertificate** out) = 0;

    /// Slot 20. Removes the certificate of the same holder reference, and deletes every "*.cvcert" file of the folder
    /// that holds it, so that the next Load does not bring it back, and no other file.
    /// \return DeletionFailed, having removed it from memory, while such a file remains.
    virtual StatusCode ZARN_CALL RemoveCertificate(ICVCertificate* certificate) = 0;

protected:
    ~ICVCertificatesStore() = default;
};
