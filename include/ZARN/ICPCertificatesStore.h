#pragma once

#include <ZARN/ICPCRL.h>
#include <ZARN/ICPCertificatesList.h>

/// The verdicts of ICPCertificatesStore::CheckCertificate.
namespace X509StoreStatusId {
inline constexpr uint32_t Verified = 0;
inline constexpr uint32_t UnknownError = 1;
inline constexpr uint32_t PathLengthExceeded = 2;
inline constexpr uint32_t SignatureError = 3; ///< Also for an algorithm that does not fit the issuer's key.
inline constexpr uint32_t InvalidUsage = 5;
inline constexpr uint32_t DecodingError = 6;  ///< Of the issuer's key, or of the signature's parameters.
inline constexpr uint32_t IssuerNotFound = 7; ///< Also when the issuers lead round in a circle, and reach no root.
inline constexpr uint32_t NotYetValid = 8;
inline constexpr uint32_t Expired = 9;
inline constexpr uint32_t Revoked = 10;
inline constexpr uint32_t CRLIssuerNotFound = 12;
inline constexpr uint32_t IssuerNotCA = 15; ///< Also for a key that may not sign CRLs, or an algorithm not offered.
} // namespace X509StoreStatusId

/// X.509 certificates and CRLs kept in a folder, against which certificates are checked; made by IZARN::CreateEntity
/// with EntityType::CPCertificateStore, loaded at once, without a folder, so that it lives in memory alone.
///
/// Every root in the store is trusted: a certificate verifies only through a chain of stored CA certificates that ends
/// on a stored self-signed root. A link certificate, by which a CA's previous key vouches for its next (ICAO Doc
/// 9303-12), leads on to the previous key's certificate and is no root, even with equal names; a root takes its place
/// in the store, whatever the order of adding. Of several roots of one subject and key identifier, such as a root
/// renewed for the same key, every one is kept, and a chain takes the one that has signed what it issued and was valid
/// when that began. A CA certificate whose subject is its issuer's name, as a link certificate's mostly is, does not
/// count against a path length constraint (RFC 5280, 6.1.4 (l)). Each issuer is checked at the start of validity of
/// what it issued (the chain model), and CRLs revoke at their revocation dates. A CRL is kept only if a stored
/// certificate, good now and allowed to sign CRLs, has signed it, it is complete, and its thisUpdate lies no more than
/// five minutes ahead of now; then it takes the place of the one that the store had for its issuer and key identifier.
/// A complete CRL speaks for every certificate of its issuer and for no other CA's: the store refuses delta CRLs, CRLs
/// with an issuingDistributionPoint (which narrows the scope to a distribution point, to CA, end-entity or attribute
/// certificates or to some reasons, or makes the CRL indirect), CRLs with an entry that names a certificate issuer
/// (RFC 5280, 5.2.4, 5.2.5, 5.3.3), and CRLs that mark as critical, in themselves or in an entry, an extension that the
/// library does not know, which no reader may use (5.2, 5.3); ICAO Doc 9303-12 uses none of these.
///
/// In a folder, certificates are the files "*.cer" and "*.crt", CRLs the files "*.crl", in DER or PEM; unreadable
/// ones are passed over, and so, unread, are certificate files longer than 1 MiB and CRL files longer than 64 MiB;
/// AddCertificate and AddCRL refuse a longer object (FieldTooLong), which the next load would lose, and write nothing.
/// Of several CRLs of one issuer and key identifier the latest is kept (by thisUpdate, then by CRL number): the store
/// refuses a CRL older than the one it holds, also when it is added. Adding writes DER in one step, so that a failure
/// leaves the folder as it was, and never over the file of another stored object: a certificate that the store holds
/// from a file goes to that file again, and a CRL to the file of the one that it replaces; any other goes under the
/// name that ICPCertificate::GetFileName or ICPCRL::GetFileName gives, or, where the folder has a file of that name in
/// any case or a stored object claims it, "<name> (2).cer", "<name> (3).cer" and so on (".crl" for CRLs), which the
/// next load reads as well. Certificate and CRL entities passed in must hold an object; those handed out are copies,
/// for the host to release.
class ICPCertificatesStore : public IZARNEntity {
public:
    /// Slot 2. Takes the folder and loads it, dropping what was added in memory.
    /// \return WrongParameter for null; otherwise as Load.
    virtual StatusCode ZARN_CALL Open(const char* directory) = 0;
    /// Slot 3. The folder's text, as Open took it; empty without a folder.
    /// \param out  One byte more than that text.
    virtual StatusCode ZARN_CALL GetDirectory(char* out) = 0;
    /// Slot 4. 1 if loaded, 0 if not: no StatusCode.
    virtual HostBool ZARN_CALL IsLoaded() = 0;
    /// Slot 5. Empties the store, which keeps its folder; only Load, Open and SetOptions work until one of the first
    /// two.
    virtual StatusCode ZARN_CALL Close() = 0;
    /// Slot 6. Reads the folder anew. Files that cannot be read or decoded are passed over, and so are CRLs that the
    /// store refuses: it answers Ok all the same.
    /// \return OutOfMemory, which leaves the store closed.
    virtual StatusCode ZARN_CALL Load() = 0;
    /// Slot 7. For this store and every later load: how many seconds a verification is remembered for
    /// IsCertificateVerified (1800 before the first call), and whether CRLs revoke (non-zero, as before the first).
    virtual StatusCode ZARN_CALL SetOptions(uint32_t cacheSeconds, int32_t checkRevocation) = 0;

    /// Slot 8. Writes the certificate into the folder and adds it; without a folder, as AddCertificateInMemory.
    /// \return What Encode and IZARN::WriteFile answer, FileCreationFailed also if the folder cannot be searched for a
    ///         free name; TransformationFailed, having written nothing, if the store holds another certificate of the
    ///         same subject and key identifier (for a root: one that is no root).
    virtual StatusCode ZARN_CALL AddCertificate(ICPCertificate* certificate) = 0;
    /// Slot 9. The same for a certificate in DER or PEM; what ICPCertificate::Decode answers for one that it refuses.
    virtual StatusCode ZARN_CALL AddCertificateEncoded(const HostBlob* certificate) = 0;
    /// Slot 10. Writes the CRL into the folder and adds it; without a folder, as AddCRLInMemory.
    /// \return NotSupported for a CRL that is not complete, TransformationFailed for another CRL that the store
    ///         refuses, in either case having written nothing; what Encode and IZARN::WriteFile answer.
    virtual StatusCode ZARN_CALL AddCRL(ICPCRL* crl) = 0;
    /// Slot 11. The same for a CRL in DER or PEM; what ICPCRL::Decode answers for one that it refuses.
    virtual StatusCode ZARN_CALL AddCRLEncoded(const HostBlob* crl) = 0;
    /// Slot 12. Adds the certificate until the next load.
    /// \return TransformationFailed if the store holds another certificate of the same subject and key identifier
    ///         instead (for a root: one that is no root), whatever its issuer and serial number.
    virtual StatusCode ZARN_CALL AddCertificateInMemory(ICPCertificate* certificate) = 0;
    /// Slot 13. The same for a certificate in DER or PEM.
    virtual StatusCode ZARN_CALL AddCertificateInMemoryEncoded(const HostBlob* certificate) = 0;
    /// Slot 14. Adds the CRL until the next load.
    /// \return NotSupported for a CRL that is not complete; TransformationFailed for another CRL that the store
    ///         refuses.
    virtual StatusCode ZARN_CALL AddCRLInMemory(ICPCRL* crl) = 0;
    /// Slot 15. The same for a CRL in DER or PEM.
    virtual StatusCode ZARN_CALL AddCRLInMemoryEncoded(const HostBlob* crl) = 0;

    /// Slot 16. The number of certificates; with a non-zero filter, of those whose CertificateTypeId is Issuer if
    /// `type` is, and of the others if not.
    virtual StatusCode ZARN_CALL GetCertificatesCount(int32_t filter, int32_t type, uint32_t* count) = 0;
    /// Slot 17. A certificate, counting from 0 in the order of adding among those that GetCertificatesCount counts.
    /// \return EndOfList past the last; OutOfMemory.
    virtual StatusCode ZARN_CALL GetCertificate(uint32_t index, int32_t filter, int32_t type, ICPCertificate** out) = 0;
    /// Slot 18. A CRL, counting from 0 in the order of adding. \return EndOfList past the last; OutOfMemory.
    virtual StatusCode ZARN_CALL GetCRL(uint32_t index, ICPCRL** out) = 0;
    /// Slot 19. GetCertificate without a filter.
    virtual StatusCode ZARN_CALL GetCertificateAt(uint32_t index, ICPCertificate** out) = 0;

    /// Slot 20. The first certificate of the issuer with the serial number. Null names, or empty ones, match any
    /// issuer, and an empty serial number any number. \return NotFound; OutOfMemory; WrongParameter for an entity
    /// other than names, here and in every slot that takes the names of an issuer.
    virtual StatusCode ZARN_CALL FindCertificate(ICPCertificateNames* issuer, const HostBlob* serial,
                                                 ICPCertificate** out) = 0;
    /// Slot 21. The same, with the serial number in hex. \return OutOfMemory also for a text that is not hex.
    virtual StatusCode ZARN_CALL FindCertificateBySerialText(ICPCertificateNames* issuer, const char* serial,
                                                             ICPCertificate** out) = 0;
    /// Slot 22. The same, with a serial number of up to 32 bits. \return OutOfMemory also for 0, which has no bytes.
    virtual StatusCode ZARN_CALL FindCertificateBySerialValue(ICPCertificateNames* issuer, uint32_t serial,
                                                              ICPCertificate** out) = 0;
    /// Slot 23. The first certificate with the subject key identifier. \return NotFound; OutOfMemory.
    virtual StatusCode ZARN_CALL FindCertificateByKeyIdentifier(const HostBlob* keyIdentifier,
                                                                ICPCertificate** out) = 0;
    /// Slot 24. The first CRL of the issuer with the authority key identifier; either may be empty, to match any.
    /// \return NotFound; OutOfMemory.
    virtual StatusCode ZARN_CALL FindCRL(ICPCertificateNames* issuer, const HostBlob* keyIdentifier, ICPCRL** out) = 0;
    /// Slot 25. The same, with the key identifier in hex. \return OutOfMemory also for a text that is not hex.
    virtual StatusCode ZARN_CALL FindCRLByKeyIdentifierText(ICPCertificateNames* issuer, const char* keyIdentifier,
                                                            ICPCRL** out) = 0;

    /// Slot 26. 1 if the store holds this very certificate, byte for byte, and has verified it, by itself or in a
    /// chain, within the seconds of SetOptions, and no certificate or CRL has come or gone and no option changed since;
    /// else 0.
    virtual StatusCode ZARN_CALL IsCertificateVerified(ICPCertificate* certificate, int32_t* verified) = 0;
    /// Slot 27. Checks the certificate's chain at the time: validity, signatures and revocation.
    /// \param time    Null for now.
    /// \param status  An X509StoreStatusId: the verdict, which the call answers Ok to give.
    /// \param reason  Null, or the RevocationReasonId of a Revoked verdict; 0 for another.
    /// \return WrongParameter also for a time that is not valid.
    virtual StatusCode ZARN_CALL CheckCertificate(ICPCertificate* certificate, const HostTime* time, uint32_t* status,
                                                  uint32_t* reason) = 0;
    /// Slot 28. The certificates from the certificate's issuer up to the root. The chain is not verified, though of
    /// several stored issuers of one name and key identifier it takes the one that CheckCertificate would.
    /// \return TransformationFailed if there is no such chain; OutOfMemory.
    virtual StatusCode ZARN_CALL GetChain(ICPCertificate* certificate, ICPCertificatesList** out) = 0;
    /// Slot 29. 1 if a CRL of the issuer with exactly this authority key identifier (empty for none) is current at the
    /// time, from its thisUpdate to its nextUpdate; else 0.
    /// \param time  Null for now.
    virtual StatusCode ZARN_CALL HasValidCRL(ICPCertificateNames* issuer, const HostBlob* keyIdentifier,
                                             const HostTime* time, int32_t* valid) = 0;

    /// Slot 30. Removes this very certificate, or else the first of the same subject and key identifier, and deletes
    /// every certificate file of the folder that holds it, so that the next Load does not bring it back, and no other.
    /// \return DeletionFailed, having removed it from memory, while such a file remains.
    virtual StatusCode ZARN_CALL RemoveCertificate(ICPCertificate* certificate) = 0;
    /// Slot 31. Removes the CRL of the same issuer and key identifier, which lifts its revocations, and deletes its
    /// file.
    virtual StatusCode ZARN_CALL RemoveCRL(ICPCRL* crl) = 0;

protected:
    ~ICPCertificatesStore() = default;
};
