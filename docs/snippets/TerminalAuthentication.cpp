// Terminal authentication in version 1: the terminal's certificates, then its signature of the chip's challenge.

#include "Host.h"

/// The certificates to send for a chip that trusts the CVCA of this holder reference (from EF.CVCA): the document
/// verifier's, then the inspection system's, each valid now. The host sends each with MSE:Set DST (its authority
/// reference) and PSO:Verify Certificate (the value of its 7F21, as Encode gives it).
/// \param chain  On success a new list that the host releases.
StatusCode FindTerminalChain(ICVCertificatesStore& store, const char* cvcaReference, ICVCertificatesList*& chain)
{
    ICVCertificate* cvca = nullptr;
    StatusCode status = store.FindCertificate(cvcaReference, &cvca);
    if (status == Status::Ok) {
        status = store.GetAuthorityChain(cvca, nullptr, &chain);
        cvca->Release();
    }
    return status;
}

/// The data of EXTERNAL AUTHENTICATE (00 82 00 00), after MSE:Set AT (00 22 81 A4) with the inspection system's holder
/// reference and GET CHALLENGE (00 84 00 00 08).
/// \param terminalKey    The private key of the inspection system's certificate.
/// \param idPicc         After PACE the chip's key identifier of IPACEAuthenticator::Agree; after BAC the document
///                       number with its check digit.
/// \param compressedKey  Of the ephemeral key of chip authentication.
/// \param signature      ECDSA r || s; free it with FreeBlob.
StatusCode SignChallenge(IZARN& zarn, ICPPrivateKey& terminalKey, const HostBlob& idPicc, const Bytes& challenge,
                         const HostBlob& compressedKey, HostBlob& signature)
{
    ITerminalAuthentication* terminalAuthentication = nullptr;
    StatusCode status = Create(zarn, EntityType::TerminalAuthentication, terminalAuthentication);
    if (status != Status::Ok) return status;

    ITAAuthenticator* authenticator = nullptr; // part of `terminalAuthentication`
    status = terminalAuthentication->SetVersion(1);
    if (status == Status::Ok) status = terminalAuthentication->GetAuthenticator(&authenticator);
    const char* ecdsaWithSHA256 = "0.4.0.127.0.7.2.2.2.2.3"; // id-TA-ECDSA-SHA-256, as the certificate's key names it
    if (status == Status::Ok) {
        status = authenticator->Sign(&terminalKey, ecdsaWithSHA256, &compressedKey, In(challenge), &idPicc, nullptr,
                                     nullptr, &signature);
    }
    terminalAuthentication->Release();
    return status;
}
