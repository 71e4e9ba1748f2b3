#pragma once

#include <ZARN/Entity.h>

/// A card-verifiable certificate of BSI TR-03110-3 (EAC version 1.1), made by IZARN::CreateEntity with
/// EntityType::CVCertificate. Its encoding is the DER 7F21 { 7F4E body, 5F37 signature }; PEM is not read.
/// Every method but those of IZARNSerializableEntity answers WrongState while nothing is held, before it looks at
/// its arguments, and WrongParameter for a null output unless said otherwise.
/// References are 1 to 16 characters: a country code of 2, a holder mnemonic of up to 9 and a sequence number of 5.
/// Dates are days in UTC. A certificate's validity opens at midnight UTC that begins its effective date and closes at
/// midnight UTC that begins its expiration date, that instant still counting.
class ICVCertificate : public IZARNSerializableEntity {
public:
    /// Slot 6. Checks the held certificate's signature with the key of its issuer's certificate, in the scheme that the
    /// issuer's certificate names, or with its own key and scheme when `issuer` is null (a self-signed CVCA
    /// certificate). An issuer's key without domain parameters cannot be
    /// completed here: the Brainpool curve that its hash suggests is taken; a CVCertificatesStore completes it
    /// from the chain. An ECDSA signature counts only in the plain format of BSI TR-03111, r and s each exactly as long
    /// as the curve's order.
    /// \return WrongSignature if it does not verify; WrongState also for an empty issuer; TransformationFailed if the
    ///         key cannot be read from the certificate.
    virtual StatusCode ZARN_CALL Verify(ICVCertificate* issuer) = 0;

    /// Slot 7. The certification authority reference. \param out  17 bytes.
    /// \return FieldMissing for an empty one; FieldTooLong for one of more than 16 characters.
    virtual StatusCode ZARN_CALL GetAuthorityReference(char* out) = 0;

    /// Slot 8. The parts of the authority reference; any output may be null.
    /// \param country   3 bytes.
    /// \param mnemonic  10 bytes.
    /// \param sequence  6 bytes.
    /// \return What GetAuthorityReference answers; WrongFormat for a reference of fewer than 7 characters.
    virtual StatusCode ZARN_CALL GetAuthorityReferenceParts(char* country, char* mnemonic, char* sequence) = 0;

    /// Slot 9. The certificate holder reference, as GetAuthorityReference.
    virtual StatusCode ZARN_CALL GetHolderReference(char* out) = 0;

    /// Slot 10. The parts of the holder reference, as GetAuthorityReferenceParts.
    virtual StatusCode ZARN_CALL GetHolderReferenceParts(char* country, char* mnemonic, char* sequence) = 0;

    /// Slot 11. The public key; any output may be null, but not all four.
    /// \param algorithmName  257 bytes: "RSA" or "ECDSA".
    /// \param algorithmOID   257 bytes: the dotted OID of the holder's signature scheme, such as
    ///                       "0.4.0.127.0.7.2.2.2.2.3" (ECDSA with SHA-256).
    /// \param bits           The size of the RSA modulus or of the EC group order.
    /// \param key            The RSAPublicKey structure, or the EC point; free it with IZARN::FreeBlob.
    /// \return WrongFormat if the key cannot be read, also for an EC key without domain parameters whose hash names
    ///         no Brainpool curve; FieldTooLong for a key of more than 1024 bytes.
    virtual StatusCode ZARN_CALL GetPublicKey(char* algorithmName, char* algorithmOID, int32_t* bits,
                                              HostBlob* key) = 0;

    /// Slot 12. 00:00:00 UTC of the effective and of the expiration date; both outputs are required.
    /// \return WrongFormat for a date that has no time.
    virtual StatusCode ZARN_CALL GetDates(HostTime* effective, HostTime* expiration) = 0;

    /// Slot 13. The holder's role, as CVCRoleId: 0xC0 for a CVCA, 0x80 and 0x40 for domestic and foreign document
    /// verifiers, 0 for an inspection system.
    virtual StatusCode ZARN_CALL GetRole(uint32_t* role) = 0;

    /// Slot 14. AccessRightBit::Fingerprints and AccessRightBit::Iris.
    /// \return WrongFormat, with rights 0, when neither is granted.
    virtual StatusCode ZARN_CALL GetAccessRights(uint32_t* rights) = 0;

    /// Slot 15. \param time  UTC; null for now.
    /// \param result  0 valid at the time, 1 not.
    /// \return What GetDates answers.
    virtual StatusCode ZARN_CALL CheckValidity(const HostTime* time, int32_t* result) = 0;

    /// Slot 16. The name under which a CVCertificatesStore keeps the certificate: the holder reference, with '_' for
    /// each character that a file name cannot hold and after the name of a device, followed by ".cvcert".
    /// \param out  24 bytes.
    /// \return FieldMissing or FieldTooLong as GetHolderReference; FieldTooLong also for a name beyond 23 characters.
    virtual StatusCode ZARN_CALL GetFileName(char* out) = 0;

protected:
    ~ICVCertificate() = default;
};
