/*
 * Makes CV certificates, requests, link certificates and wrapped requests through the library and
 * checks the results. The usual path is a self-signed root, a request signed by another key, and
 * MakeCVCertificate, which joins the two with the root's private key. SelfSigned and Request fix
 * the names, dates and random source, so that a test states just what it varies. Results are
 * judged by their fields, by the tags inside their key object and by OpenSSL's verdict on the raw
 * signature; refusals are matched by exception type and text.
 */
#include "Certificates/CVC/CVCIssuing.h"

#include "CVCTestObjects.h"
#include "Certificates/CVC/CVCPublicKey.h"
#include "Certificates/CVC/CVCStore.h"
#include "Common/ASN1/OIDNames.h"
#include "Common/Runtime/Clock.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/PublicKey/DSAKey.h"
#include "Cryptography/PublicKey/ECDSAKey.h"
#include "Cryptography/PublicKey/KeyFactory.h"
#include "Cryptography/PublicKey/RSAKey.h"
#include "Support/OpenSSL.h"
#include "Support/Throws.h"

#include <openssl/rsa.h>

using namespace ZARNBase;

namespace {

// Both values are whole multiples of 86400, 20454 and 21550 days after 1970-01-01. A CV date holds
// a day and no time of day, so only such values come back unchanged from ToTime() in the
// comparisons below.
constexpr uint32_t Effective = 1767225600;  // 2026-01-01
constexpr uint32_t Expiration = 1861920000; // 2029-01-01

CVCCertificate SelfSigned(const PrivateKey& key, const std::string& hash = "SHA-256", bool iris = true,
                          bool fingerprints = true)
{
    // The one reference given here becomes both authority and holder, which is what makes the
    // result self-issued. Roots made by this helper share that name whatever their key, so a test
    // that needs two distinct roots must call the library directly.
    return MakeSelfSignedCVCertificate(key, hash, CVCAuthorityReference("ZZCVCA00001"), iris, fingerprints, Effective,
                                       Expiration, GlobalPseudoRNG);
}

CVCRequest Request(const PrivateKey& key, const char* holder, const std::string& hash = "SHA-256")
{
    return MakeCVCRequest(key, CVCHolderReference(holder), hash, GlobalPseudoRNG);
}

/// The tags of the objects inside 7F49 after the OID.
std::string KeyTags(const SecureBuffer& contents)
{
    std::string tags;
    // An empty replacement removes the object. This call drops the OID; each turn of the loop then
    // notes the leading octet and drops the object it belongs to, so the rest shrinks until it is
    // empty. This relies on tags of one octet. An OID followed by 81 and 82 gives "8182".
    ByteVector rest = WithKeyObject(contents, 0x06, {});
    while (!rest.empty()) {
        tags += ToHex(ByteView(rest.data(), 1));
        rest = WithKeyObject(rest, rest[0], {});
    }
    return tags;
}

/// OpenSSL's verdict on the raw signature of a CV object over its body, with the key of a certificate.
bool OpenSSLVerifies(const CVCSignedObject& object, const PublicKey& key, const std::string& scheme)
{
    SecureBuffer info;
    // An EC key is rebuilt from its domain and point alone, so a private key, or one with a domain
    // encoding set on it, is handed over as a plain public key.
    if (const auto* ecKey = dynamic_cast<const ECPublicKey*>(&key)) {
        ECDSAPublicKey named(ecKey->Domain(), ecKey->PublicPoint());
        info = EncodePublicKey(named);
    } else {
        info = EncodePublicKey(key);
    }
    const ByteVector der = ToVector(info);
    // d2i_PUBKEY advances the pointer it is given past what it has read, so it needs a variable of
    // its own.
    const uint8_t* in = der.data();
    const auto evpKey = OpenSSL::Own(d2i_PUBKEY(nullptr, &in, static_cast<long>(der.size())));

    ByteVector signature = ToVector(object.Signature());
    if (key.AlgorithmName() == "ECDSA") {
        // A CV signature is r and s side by side at equal width, while OpenSSL expects a DER
        // SEQUENCE of two INTEGERs. Of 64 octets the first 32 are r and the last 32 are s.
        // ECDSA_SIG_set0 takes ownership of both numbers, so they are released with sig.
        const size_t half = signature.size() / 2;
        const auto sig = OpenSSL::Own(ECDSA_SIG_new());
        ECDSA_SIG_set0(sig.get(), BN_bin2bn(signature.data(), static_cast<int>(half), nullptr),
                       BN_bin2bn(signature.data() + half, static_cast<int>(half), nullptr));
        signature = OpenSSL::Encode(i2d_ECDSA_SIG, sig.get());
    }
    // The hash name stands between the brackets. In "ECDSA/EMSA1BSI(SHA-256)" these are at 14 and
    // 22, so the seven characters from 15 on are taken.
    const std::string hash = scheme.substr(scheme.find('(') + 1, scheme.find(')') - scheme.find('(') - 1);
    const auto context = OpenSSL::Own(EVP_MD_CTX_new());
    // Set by the init call and owned by the digest context, so it must not be freed here.
    EVP_PKEY_CTX* keyContext = nullptr;
    OpenSSL::Check(
        EVP_DigestVerifyInit_ex(context.get(), &keyContext, hash.c_str(), nullptr, nullptr, evpKey.get(), nullptr));
    // OpenSSL defaults to PKCS #1 v1.5 padding for RSA, so PSS has to be chosen after the init
    // call and before the data. The automatic setting recovers the salt length from the signature,
    // so this check accepts whatever length the signer used.
    if (scheme.find("PSS") != std::string::npos) {
        OpenSSL::Check(EVP_PKEY_CTX_set_rsa_padding(keyContext, RSA_PKCS1_PSS_PADDING));
        OpenSSL::Check(EVP_PKEY_CTX_set_rsa_pss_saltlen(keyContext, RSA_PSS_SALTLEN_AUTO));
    }
    const ByteVector tbs = ToVector(object.TBSData());
    // OpenSSL returns 1 only for a good signature. A mismatch and an internal error both come out
    // as false.
    return EVP_DigestVerify(context.get(), signature.data(), signature.size(), tbs.data(), tbs.size()) == 1;
}

} // namespace

TEST(CVCIssuing, MakesASelfSignedCVCAOfTheRightsAsked)
{
    const CVCCertificate cvca = SelfSigned(TestKey("brainpoolP256r1"));
    EXPECT_TRUE(cvca.IsSelfIssued());
    EXPECT_EQ(cvca.AuthorityReference().Value(), "ZZCVCA00001");
    EXPECT_EQ(cvca.HolderReference().Value(), "ZZCVCA00001");
    // The top two bits, C0, are the role; 02 stands for iris and 01 for fingerprints. Without iris
    // the value on the next line is therefore C1.
    EXPECT_EQ(cvca.CHAT(), 0xC3);
    EXPECT_EQ(SelfSigned(TestKey("brainpoolP256r1"), "SHA-256", false, true).CHAT(), 0xC1);
    EXPECT_EQ(cvca.EffectiveDate().ToTime(), Effective);
    EXPECT_EQ(cvca.ExpirationDate().ToTime(), Expiration);
    EXPECT_EQ(OIDToString(cvca.SignatureAlgorithm().oid), "ECDSA/EMSA1BSI(SHA-256)");
    // The root writes its whole EC domain, all seven objects, because the certificates below it
    // carry 86 alone and depend on the issuer's domain.
    EXPECT_EQ(KeyTags(cvca.PublicKeyContents()), "81828384858687");
    EXPECT_EQ(ToVector(CVCCertificate(cvca.BEREncode()).BEREncode()), ToVector(cvca.BEREncode()));

    const CVCRequest request = Request(TestKey("RSA"), "ZZTESTDV00001");
    EXPECT_EQ(request.SignatureAlgorithm().oid.AsString(), "0.4.0.127.0.7.2.2.2.1.4");
    EXPECT_EQ(KeyTags(request.PublicKeyContents()), "8182");
    // The scheme is looked up by its composed name, so a hash without a registered PSS scheme
    // fails on the name.
    EXPECT_THROW_TEXT(Request(TestKey("RSA"), "ZZTESTDV00001", "SHA-224"), SearchError,
                      "No OID found for RSA/EMSA-PSS(SHA-224)");
}

TEST(CVCIssuing, PassesTheIssuersRightsDownAndTheRoleOneStepDown)
{
    const PrivateKey& cvcaKey = TestKey("brainpoolP256r1", 0);
    const PrivateKey& dvKey = TestKey("brainpoolP256r1", 1);
    const CVCCertificate cvca = SelfSigned(cvcaKey);
    const CVCRequest dvRequest = Request(dvKey, "ZZTESTDV00001");
    const CVCCertificate domestic =
        MakeCVCertificate(cvca, cvcaKey, dvRequest, true, Effective, Expiration, GlobalPseudoRNG);
    // The low bits are copied from the issuer and only the role changes: C3 becomes 83 when the
    // flag is true and 43 when it is false.
    EXPECT_EQ(domestic.CHAT(), 0x83);
    EXPECT_EQ(MakeCVCertificate(cvca, cvcaKey, dvRequest, false, Effective, Expiration, GlobalPseudoRNG).CHAT(), 0x43);
    EXPECT_EQ(domestic.AuthorityReference().Value(), "ZZCVCA00001");
    EXPECT_EQ(domestic.HolderReference().Value(), "ZZTESTDV00001");
    EXPECT_EQ(KeyTags(domestic.PublicKeyContents()), "86");

    // A request carries no rights, so the issuer's are the sole source. With fingerprints alone
    // the chain runs C1, 81, 01, and the iris bit cannot reappear further down.
    const CVCCertificate fingerprintsOnly = SelfSigned(cvcaKey, "SHA-256", false, true);
    const CVCCertificate dv =
        MakeCVCertificate(fingerprintsOnly, cvcaKey, dvRequest, true, Effective, Expiration, GlobalPseudoRNG);
    EXPECT_EQ(dv.CHAT(), 0x81);
    const CVCRequest systemRequest = Request(TestKey("brainpoolP256r1", 2), "ZZTESTIS00001");
    const CVCCertificate system =
        MakeCVCertificate(dv, dvKey, systemRequest, true, Effective, Expiration, GlobalPseudoRNG);
    EXPECT_EQ(system.CHAT(), 0x01);
    // The role bits of 01 are already 00, so there is no lower role to give. The key passed is the
    // system's own, which leaves the CHAT as the only reason to refuse.
    EXPECT_THROW_TEXT(MakeCVCertificate(system, TestKey("brainpoolP256r1", 2), systemRequest, true, Effective,
                                        Expiration, GlobalPseudoRNG),
                      std::invalid_argument, "CVC - illegal value for CHAT");
}

TEST(CVCIssuing, IssuesOnlyForARequestThatItsOwnKeySigned)
{
    const PrivateKey& cvcaKey = TestKey("brainpoolP256r1", 0);
    const CVCCertificate cvca = SelfSigned(cvcaKey);
    ByteVector forged = ToVector(Request(TestKey("brainpoolP256r1", 1), "ZZTESTDV00001").BEREncode());
    // The signature is the last object, so the fifth octet from the end lies inside it. The
    // request still parses, and the refusal has to come from checking its signature.
    forged[forged.size() - 5] ^= 0x01;
    EXPECT_THROW_TEXT(
        MakeCVCertificate(cvca, cvcaKey, CVCRequest(forged), true, Effective, Expiration, GlobalPseudoRNG),
        std::invalid_argument, "CVC - request's signature does not verify");

    // A request whose key lacks its domain is read with the issuer's.
    const CVCRequest request = Request(TestKey("brainpoolP384r1", 1), "ZZTESTDV00001", "SHA-384");
    const PrivateKey& issuerKey = TestKey("brainpoolP384r1", 0);
    const CVCCertificate issuer = SelfSigned(issuerKey, "SHA-384");
    const CVCCertificate dv =
        MakeCVCertificate(issuer, issuerKey, request, true, Effective, Expiration, GlobalPseudoRNG);
    EXPECT_EQ(KeyTags(dv.PublicKeyContents()), "86");
}

TEST(CVCIssuing, RefusesARequestOnAnotherDomainThanTheIssuers)
{
    // The certificate leaves the domain out, so the key that it certifies lies on the issuer's.
    const PrivateKey& cvcaKey = TestKey("brainpoolP256r1", 0);
    const CVCCertificate cvca = SelfSigned(cvcaKey);
    const auto& victim = dynamic_cast<const ECPublicKey&>(TestKey("brainpoolP256r1", 2));
    // A "generator" that is another holder's public key, signed with the private value 1, would have that key
    // certified under the requester's reference.
    const ECParameters& domain = victim.Domain();
    // The public point is 1 times the generator and so equals the victim's point, and the request
    // verifies under its own domain. Curve and order are the issuer's; only the generator differs,
    // so the comparison must cover it too.
    const ECDSAPrivateKey stolen(ECParameters(domain.Curve(), victim.PublicPoint(), domain.Order(), 1), 1);
    // The second request is an honest one on another curve of the same size, so comparing key
    // lengths would not be enough.
    for (const CVCRequest& request :
         {Request(stolen, "ZZTESTDV00001"), Request(TestKey("secp256r1", 1), "ZZTESTDV00001")}) {
        EXPECT_THROW_TEXT(MakeCVCertificate(cvca, cvcaKey, request, true, Effective, Expiration, GlobalPseudoRNG),
                          std::invalid_argument, "CVC - request's domain differs from the issuer's");
    }
    // The issuer's own domain, written out in the request, is the same one.
    const CVCCertificate dv = MakeCVCertificate(cvca, cvcaKey, Request(TestKey("brainpoolP256r1", 1), "ZZTESTDV00001"),
                                                true, Effective, Expiration, GlobalPseudoRNG);
    EXPECT_EQ(KeyTags(dv.PublicKeyContents()), "86");
}

TEST(CVCIssuing, RefusesAnIssuerKeyOfAnotherAlgorithm)
{
    // The issuer's key fits its certificate and the request is properly signed by its own key, so
    // the differing algorithm is the only ground for refusal.
    const CVCCertificate rsaCVCA = SelfSigned(TestKey("RSA"));
    const CVCRequest ecRequest = Request(TestKey("brainpoolP256r1", 1), "ZZTESTDV00001");
    EXPECT_THROW_TEXT(
        MakeCVCertificate(rsaCVCA, TestKey("RSA"), ecRequest, true, Effective, Expiration, GlobalPseudoRNG),
        std::invalid_argument, "CVC - request's key is of another algorithm than the issuer's");
}

TEST(CVCIssuing, SignsWhatOpenSSLVerifies)
{
    const std::pair<const char*, const char*> kinds[] = {{"brainpoolP256r1", "SHA-256"},
                                                         {"secp256r1", "SHA-256"},
                                                         {"brainpoolP384r1", "SHA-384"},
                                                         {"RSA", "SHA-256"},
                                                         {"RSA", "SHA-512"},
                                                         {"brainpoolP256r1", "SHA-1"}};
    for (const auto& [kind, hash] : kinds) {
        SCOPED_TRACE(std::string(kind) + " " + hash);
        const PrivateKey& cvcaKey = TestKey(kind, 0);
        const CVCCertificate cvca = SelfSigned(cvcaKey, hash);
        // Root and request use the same kind of key and the same hash, so the scheme name taken
        // from the root holds for all three signatures below.
        const CVCRequest request = Request(TestKey(kind, 1), "ZZTESTDV00001", hash);
        const CVCCertificate dv =
            MakeCVCertificate(cvca, cvcaKey, request, true, Effective, Expiration, GlobalPseudoRNG);
        const std::string scheme = OIDToString(cvca.SignatureAlgorithm().oid);

        EXPECT_TRUE(OpenSSLVerifies(cvca, cvcaKey, scheme));
        EXPECT_TRUE(OpenSSLVerifies(request, TestKey(kind, 1), scheme));
        EXPECT_TRUE(OpenSSLVerifies(dv, cvcaKey, scheme));
        // The counter-check: the holder's key did not sign its own certificate. Without it a
        // helper that accepts everything would pass.
        EXPECT_FALSE(OpenSSLVerifies(dv, TestKey(kind, 1), scheme));
    }
}

TEST(CVCIssuing, ResignsACertificateAsALinkThatTheStoreChainsToTheOldRoot)
{
    const PrivateKey& oldKey = TestKey("brainpoolP256r1", 0);
    const PrivateKey& newKey = TestKey("brainpoolP256r1", 7);
    const CVCCertificate oldRoot = SelfSigned(oldKey);
    // The new root has iris alone, the old one both rights. The link must therefore take its CHAT
    // from the certificate being signed and not from the signer.
    const CVCCertificate newRoot = MakeSelfSignedCVCertificate(newKey, "SHA-256", CVCAuthorityReference("ZZCVCA00002"),
                                                               true, false, Effective, Expiration, GlobalPseudoRNG);
    const CVCCertificate link = ResignCVCertificate(oldRoot, oldKey, newRoot, GlobalPseudoRNG);
    EXPECT_EQ(link.AuthorityReference().Value(), "ZZCVCA00001");
    EXPECT_EQ(link.HolderReference().Value(), "ZZCVCA00002");
    EXPECT_FALSE(link.IsSelfIssued());
    EXPECT_EQ(link.CHAT(), newRoot.CHAT());
    EXPECT_EQ(link.ExpirationDate().ToTime(), Expiration);
    // The link starts on the day it is signed and does not inherit Effective from the new root.
    // The division drops the time of day.
    const int64_t today = SystemTimeSeconds() / 86400 * 86400;
    EXPECT_EQ(link.EffectiveDate().ToTime(), today);
    EXPECT_EQ(KeyTags(link.PublicKeyContents()), "81828384858687");

    const CVCCertificate dv =
        MakeCVCertificate(newRoot, newKey, Request(TestKey("brainpoolP256r1", 1), "ZZTESTDV00001"), true,
                          static_cast<uint32_t>(today), Expiration, GlobalPseudoRNG);
    // The new root itself is not added. The verifier's certificate names ZZCVCA00002, which the
    // store can only find as the holder of the link, and the link in turn leads to the old root.
    CVCStore store(1800);
    store.AddCertificate(oldRoot);
    store.AddCertificate(link);
    EXPECT_EQ(store.VerifyCertificate(dv, today), CVCStoreStatus::Verified);

    const CVCCertificate rsaRoot = SelfSigned(TestKey("RSA"));
    EXPECT_THROW_TEXT(ResignCVCertificate(oldRoot, oldKey, rsaRoot, GlobalPseudoRNG), std::invalid_argument,
                      "CVC - signature algorithms of signer and signee certificates don't match");
}

TEST(CVCIssuing, WrapsARequestInTheSignatureOfAnAuthority)
{
    const CVCRequest request = Request(TestKey("brainpoolP256r1", 2), "ZZTESTIS00002");
    const CVCCertificate signer = SelfSigned(TestKey("brainpoolP256r1", 1));
    const CVCADO ado = MakeCVCADO(signer, TestKey("brainpoolP256r1", 1), request, GlobalPseudoRNG);
    EXPECT_EQ(ado.AuthorityReference().Value(), "ZZCVCA00001");
    EXPECT_EQ(ToVector(ado.Request().BEREncode()), ToVector(request.BEREncode()));
    EXPECT_EQ(ToVector(CVCADO(ado.BEREncode()).BEREncode()), ToVector(ado.BEREncode()));
    EXPECT_TRUE(ado.CheckSignature(TestKey("brainpoolP256r1", 1), ado.Signature()));
    EXPECT_FALSE(ado.CheckSignature(TestKey("brainpoolP256r1", 2), ado.Signature()));
    EXPECT_TRUE(OpenSSLVerifies(ado, TestKey("brainpoolP256r1", 1), "ECDSA/EMSA1BSI(SHA-256)"));
    // Key 2 belongs to the request and not to the signer's certificate, so the call must refuse
    // instead of returning an object that nobody could verify with that certificate.
    EXPECT_THROW_TEXT(MakeCVCADO(signer, TestKey("brainpoolP256r1", 2), request, GlobalPseudoRNG),
                      std::invalid_argument, "CVC - key is not the one of the signer's certificate");
}

TEST(CVCIssuing, NamesTheEncodingOfAScheme)
{
    // The part after the slash is returned, for ECDSA and RSA schemes alike. The last OID has a
    // known name, but DSA is no CV scheme and is refused.
    EXPECT_EQ(CVCSignatureEMSA(OID("0.4.0.127.0.7.2.2.2.2.3")), "EMSA1BSI(SHA-256)");
    EXPECT_EQ(CVCSignatureEMSA(OID("0.4.0.127.0.7.2.2.2.1.1")), "EMSA-PKCS1v15(SHA-1)");
    EXPECT_THROW_TEXT(CVCSignatureEMSA(OID("1.2.840.10040.4.3")), InvalidState, "CVC - invalid OID DSA/EMSA1(SHA-1)");
}
