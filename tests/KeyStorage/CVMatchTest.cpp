/*
 * Checks that a private key recognises the CV certificates and requests made for its public half
 * and answers KeyMismatch for others. For each kind of key an authority makes a self-signed CVCA
 * certificate, a DV request and the DV certificate issued from it, and both keys are then tried
 * against them. Objects with nothing loaded and null pointers must give errors of their own.
 */
#include "Support/Host.h"

#include <gmock/gmock.h>

namespace {

// Generate delivers the key as a container, and Load reads that container back under the same
// empty password, so the returned key has been through its stored form.
Handle<ICPPrivateKey> NewKey(uint32_t parameters)
{
    Handle<ICPPrivateKey> key = Create<ICPPrivateKey>(EntityType::CPPrivateKey);
    Blob container;
    Require(key->Generate(parameters, "", container.Out()));
    Require(key->Load(container, ""));
    return key;
}

Handle<ICVCertificateProperties> Properties(const char* mnemonic, uint32_t role)
{
    Handle<ICVCertificateProperties> properties = Create<ICVCertificateProperties>(EntityType::CVCertificateProperties);
    const HostTime from = At(2026, 1, 1);
    const HostTime to = At(2028, 1, 1);
    Require(properties->SetHolderReference("ZZ", mnemonic, "00001"));
    Require(properties->SetDates(&from, &to));
    Require(properties->SetRole(role));
    Require(properties->SetAccessRights(AccessRightBit::Fingerprints));
    return properties;
}

} // namespace

TEST(CVKeyMatching, TellsWhetherACVCertificateOrRequestIsOfTheKey)
{
    // Both an elliptic curve and RSA are covered, since the two kinds of public key are compared
    // by different parts.
    for (const uint32_t kind : {KeyParametersId::Brainpool256, KeyParametersId::RSA1024}) {
        SCOPED_TRACE(kind);
        const Handle<ICVCertificateAuthority> authority =
            Create<ICVCertificateAuthority>(EntityType::CVCertificateAuthority);
        // Both keys are of one kind, so a mismatch below can only come from the key values and not
        // from their parameters.
        const Handle<ICPPrivateKey> cvcaKey = NewKey(kind);
        const Handle<ICPPrivateKey> dvKey = NewKey(kind);
        Handle<ICVCertificate> cvca;
        Handle<ICVCertificate> dv;
        Handle<ICVCertificateRequest> request;
        const auto cvcaProperties = Properties("OWNCA", CVCRoleId::CVCA);
        const auto dvProperties = Properties("OWNDV", CVCRoleId::DomesticDV);
        // The order matters: issuing the DV certificate needs both the CVCA certificate and the
        // request, which carries the DV's public key.
        Require(authority->CreateSelfSignedCertificate(cvcaKey, cvcaProperties, HashAlgorithmId::SHA256, cvca.Out()));
        Require(authority->CreateRequest(dvKey, dvProperties, HashAlgorithmId::SHA256, request.Out()));
        Require(authority->IssueCertificate(cvcaKey, cvca, request, dvProperties, HashAlgorithmId::SHA256, dv.Out()));

        EXPECT_EQ(cvcaKey->MatchCVCertificate(cvca), Status::Ok);
        EXPECT_EQ(dvKey->MatchCVCertificate(cvca), Status::KeyMismatch);
        // The DV's certificate carries its point alone, on the domain of its issuer's key.
        EXPECT_EQ(dvKey->MatchCVCertificate(dv), Status::Ok);
        EXPECT_EQ(cvcaKey->MatchCVCertificate(dv), Status::KeyMismatch);
        EXPECT_EQ(dvKey->MatchCVCertificateRequest(request), Status::Ok);
        EXPECT_EQ(cvcaKey->MatchCVCertificateRequest(request), Status::KeyMismatch);
    }
    // An object that never held a certificate or request answers WrongState and a null pointer
    // WrongParameter, so a host can tell either from a real KeyMismatch.
    const Handle<ICPPrivateKey> key = NewKey(KeyParametersId::Brainpool256);
    EXPECT_EQ(key->MatchCVCertificate(Create<ICVCertificate>(EntityType::CVCertificate)), Status::WrongState);
    EXPECT_EQ(key->MatchCVCertificateRequest(Create<ICVCertificateRequest>(EntityType::CVCertificateRequest)),
              Status::WrongState);
    EXPECT_EQ(key->MatchCVCertificate(nullptr), Status::WrongParameter);
    EXPECT_EQ(key->MatchCVCertificateRequest(nullptr), Status::WrongParameter);
}
