#pragma once

#include <ZARN/Entity.h>

class ICPCertificate;
class ICPCertificateRequest;
class ICPCertificatesList;
class ICPPerformer;
class ICVCertificate;
class ICVCertificateRequest;

/// One private key, made by IZARN::CreateEntity with EntityType::CPPrivateKey: generated, loaded from a PKCS #8
/// container, or kept in a key file ("<name>.pkcs8") on the removable drive of a bound performer (ICPPerformer), under
/// the performer's password. Terminal authentication, the certificate authorities and the document security object
/// sign with the key that such an entity holds; they answer WrongState for an entity that holds none.
///
/// Key files are PKCS #8 EncryptedPrivateKeyInfo under PBES2 (PBKDF2 with HMAC-SHA-1, AES-256-CBC), passed through
/// the host's ProtectKeyData when it has registered a crypto provider. None is written under an empty password, and
/// a failure leaves the earlier file whole. A name is as ICPPerformer takes it: for a new file 1 to 1024 characters,
/// without a path separator, colon or wildcard, and not that of a Windows device; for a file that is there, on POSIX,
/// any that leads to no other file. Containers that the entity hands out are DER; free
/// them with IZARN::FreeBlob.
class ICPPrivateKey : public IZARNEntity {
public:
    /// Slot 2. A new key pair as a container, encrypted under the password if it is not empty; the entity keeps
    /// nothing.
    /// \param keyParameterId  An RSA or ECDSA row of IZARN::GetKeyParameters.
    /// \return WrongState if a key is held; WrongParameter for an id without a row; NotSupported for a DSA/DH row;
    ///         TransformationFailed if generating fails (as for a curve that the library lacks).
    virtual StatusCode ZARN_CALL Generate(uint32_t keyParameterId, const char* password, HostBlob* out) = 0;

    /// Slot 3. Drops the key held, and its name, then takes the key of a container (DER or PEM, plain or encrypted).
    /// \param password  May be empty for a plain container.
    /// \return WrongFormat for a container that cannot be read or decrypted (a wrong password included).
    virtual StatusCode ZARN_CALL Load(const HostBlob* pkcs8, const char* password) = 0;

    /// Slot 4. Binds a performer, with a reference of its own, and gives back the one bound before; null unbinds.
    /// \return WrongParameter for an entity that is not a performer of this library; the one bound before stays.
    virtual StatusCode ZARN_CALL SetPerformer(ICPPerformer* performer) = 0;

    /// Slot 5. \param out  The bound performer with a reference for the caller to release.
    /// \return WrongState without a performer.
    virtual StatusCode ZARN_CALL GetPerformer(ICPPerformer** out) = 0;

    /// Slot 6. Gives back the performer's reference and forgets it.
    virtual void ZARN_CALL ReleasePerformer() = 0;

    /// Slot 7. Generates as Generate, and stores the key under the name on the performer's drive; keeps nothing.
    /// \return WrongState if a key is held, or without a logged-in performer.
    virtual StatusCode ZARN_CALL GenerateAndStore(uint32_t keyParameterId, const char* name) = 0;

    /// Slot 8. \param exists  1 when the key file can be read, 0 when it cannot be opened (a link included); left as
    ///         it was on another failure.
    /// \return WrongState without a performer; WrongFormat for a file longer than 64 KiB, which is no key.
    virtual StatusCode ZARN_CALL IsStored(const char* name, int32_t* exists) = 0;

    /// Slot 9. Wipes the key file as ICPPerformer says, then drops the key held and its name; if the wipe fails the
    /// key held stays. Where the key file is missing but a wipe or write of it that was cut short left its temporary
    /// file, that file is wiped; with neither, it answers WriteFailed.
    /// \return WrongState without a performer.
    virtual StatusCode ZARN_CALL DeleteStored(const char* name) = 0;

    /// Slot 10. Drops the key held and its name, then loads the key file and keeps its name.
    /// \return WrongState without a logged-in performer; WrongFormat for a file that does not decrypt under the
    ///         performer's password, or is longer than 64 KiB; OpenFailed for a link; TransformationFailed if the
    ///         host's transform refuses it.
    virtual StatusCode ZARN_CALL LoadStored(const char* name) = 0;

    /// Slot 11. The name of the key file that the key came from.
    /// \param out  1025 bytes.
    /// \return WrongState if the key has no name.
    virtual StatusCode ZARN_CALL GetName(char* out) = 0;

    /// Slot 12. Stores the key held under a name on the drive of a performer, under its password; the entity's name
    /// stays.
    /// \param target  A logged-in performer whose drive is there, or null for the bound one.
    /// \return WrongState without a key, or without a logged-in performer; WrongParameter for a target that is not a
    ///         performer of this library.
    virtual StatusCode ZARN_CALL StoreTo(const char* name, ICPPerformer* target) = 0;

    /// Slot 13. Moves the key's file to a new name on the performer's drive: writes the new file, then wipes the old.
    /// The key is never lost: if the old file cannot be wiped and is still whole, the new one is wiped again and the
    /// name stays; once the old one may have been overwritten, the new file and the new name stay. Either way the
    /// failure of the wipe is answered.
    /// \return WrongState without a key or a logged-in performer; WrongParameter for a key without a name, or for a
    ///         new name that differs from the current one in case alone; OpenFailed, with nothing written, if the
    ///         current file is missing. The current name itself rewrites the file in place.
    virtual StatusCode ZARN_CALL Rename(const char* newName) = 0;

    /// Slot 14. The key as a container, encrypted under the password if it is not empty.
    /// \return WrongState without a key.
    virtual StatusCode ZARN_CALL Export(const char* password, HostBlob* out) = 0;

    /// Slot 15. Stores the key of a container under a name on the performer's drive; the entity keeps nothing.
    /// \return WrongState if a key is held, or without a logged-in performer; WrongFormat as Load.
    virtual StatusCode ZARN_CALL Import(const char* name, const char* password, const HostBlob* pkcs8) = 0;

    /// Slots 16 and 17: NotSupported.
    virtual StatusCode ZARN_CALL ReservedOperation1(uint32_t) = 0;
    virtual StatusCode ZARN_CALL ReservedOperation2(uint32_t, uint32_t) = 0;

    /// Slots 18 to 21. Ok if the other's public key is the public part of the key held, KeyMismatch if not.
    /// \return WrongState without a key, or for an entity that holds nothing; TransformationFailed for a public key
    ///         that the library cannot read.
    virtual StatusCode ZARN_CALL MatchCertificate(ICPCertificate* certificate) = 0;
    virtual StatusCode ZARN_CALL MatchCertificateRequest(ICPCertificateRequest* request) = 0;
    virtual StatusCode ZARN_CALL MatchCVCertificate(ICVCertificate* certificate) = 0;
    virtual StatusCode ZARN_CALL MatchCVCertificateRequest(ICVCertificateRequest* request) = 0;

    /// Slot 22. A PKCS #12 PFX (RFC 7292) of the key and the list's certificates, in its order, under one password:
    /// the key shrouded and the certificates encrypted with PBE-SHA1-3DES, and an HMAC-SHA-1 over both.
    /// \return WrongState without a key; OutOfMemory; TransformationFailed.
    virtual StatusCode ZARN_CALL ExportPKCS12(ICPCertificatesList* certificates, const char* password,
                                              HostBlob* out) = 0;

    /// Slot 23. Drops the key and its name, and gives back the performer.
    /// \return WrongState without a key, and nothing changes.
    virtual StatusCode ZARN_CALL Clear() = 0;

    /// Slot 24. Each output may be null, not all three.
    /// \param algorithmName  257 bytes: "RSA", "ECDSA", "DSA" or "DH".
    /// \param bits  The RSA modulus's size, or that of the group order.
    /// \param publicKey  The public key's bits: an RSAPublicKey, or an EC point; at most 1024 bytes.
    /// \return WrongState without a key; OutOfMemory.
    virtual StatusCode ZARN_CALL GetKeyInfo(char* algorithmName, int32_t* bits, HostBlob* publicKey) = 0;

    /// Slot 25. As Export, but a null password also gives a plain container.
    /// \return WrongParameter also without a key.
    virtual StatusCode ZARN_CALL ExportUnchecked(const char* password, HostBlob* out) = 0;

protected:
    ~ICPPrivateKey() = default;
};
