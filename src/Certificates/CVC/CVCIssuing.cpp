#include "Certificates/CVC/CVCIssuing.h"

#include "Certificates/CVC/CVCPublicKey.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/ASN1/OIDNames.h"
#include "Common/Runtime/Clock.h"
#include "Cryptography/PublicKey/ECKey.h"
#include "Cryptography/Signature/PublicKeySigner.h"

namespace ZARNBase {

namespace {

constexpr uint8_t CVCA = 0xC0;
constexpr uint8_t DomesticDV = 0x80;
constexpr uint8_t ForeignDV = 0x40;
constexpr uint8_t AccessRights = 0x03;

/// The encoding that the owner of a new key signs with.
std::string NewKeyEMSA(const PublicKey& key, std::string_view hashName)
{
    const std::string hash(hashName);
    if (key.AlgorithmName() == "ECDSA") return "EMSA1BSI(" + hash + ")";
    if (key.AlgorithmName() == "RSA") return "EMSA-PSS(" + hash + ")";
    throw std::invalid_argument("CVC - unsupported key type");
}

OID SchemeOID(const PublicKey& key, std::string_view encoding)
{
    return StringToOID(key.AlgorithmName() + "/" + std::string(encoding));
}

/// \throws InvalidState for a scheme of neither ECDSA nor RSA (CVCSignatureEMSA); SchemeKeyMismatch for a key of
///     another algorithm than the scheme's.
PublicKeySigner MakeSigner(const PrivateKey& key, const OID& scheme)
{
    CVCSignatureEMSA(scheme);
    return SchemeSigner(key, OIDToString(scheme), SignatureFormat::Plain, SelfCheck::On);
}

/// The 7F49 of a key that a stored object carries, written in the given domain encoding under the scheme.
SecureBuffer ReencodedKey(PublicKey& key, ECDomainEncoding form, const OID& scheme)
{
    if (auto* ecKey = dynamic_cast<ECPublicKey*>(&key)) ecKey->SetDomainEncoding(form);
    return EncodeCVCPublicKey(key, scheme);
}

/// \throws std::invalid_argument "CVC - key is not the one of the signer's certificate" unless the private key is the
///     pair of the certificate's key: what it signed would verify under no certificate of that reference.
void RequireKeyOf(const CVCCertificate& certificate, const PrivateKey& key)
{
    // A key below a CVCA's carries its point alone, on the domain of the key that signs with it.
    const std::unique_ptr<PublicKey> certified = DecodeCVCPublicKey(certificate.PublicKeyContents(), DomainOfKey(key));
    const SecureBuffer theirs = certified->KeyBits();
    if (theirs.empty() || theirs != key.KeyBits()) {
        throw std::invalid_argument("CVC - key is not the one of the signer's certificate");
    }
}

/// A signer's key, if it can be read on its own.
std::unique_ptr<PublicKey> KeyIfReadable(ByteSpan contents) noexcept
{
    try {
        return DecodeCVCPublicKey(contents);
    } catch (...) {
        return nullptr;
    }
}

} // namespace

std::string CVCSignatureEMSA(const OID& scheme)
{
    const std::vector<std::string> parts = CVCSchemeParts(scheme);
    if (parts.size() != 2 || (parts[0] != "ECDSA" && parts[0] != "RSA")) {
        throw InvalidState("CVC - invalid OID " + OIDToString(scheme));
    }
    return parts[1];
}

SecureBuffer SignCVCObject(PublicKeySigner& signer, ByteSpan tbs, RandomNumberGenerator& rng)
{
    const SecureBuffer signature = signer.SignMessage(tbs, rng);
    return DEREncoder()
        .BeginConstructed(CVCTags::CVCertificate, ASN1Class::Application)
        .AddRawBytes(tbs)
        .AddObject(CVCTags::Signature, ASN1Class::Application, signature)
        .EndConstructed()
        .TakeContents();
}

SecureBuffer SignCVCADO(PublicKeySigner& signer, ByteSpan body, RandomNumberGenerator& rng)
{
    const SecureBuffer signature = signer.SignMessage(body, rng);
    return DEREncoder()
        .BeginConstructed(CVCTags::AuthenticatedRequest, ASN1Class::Application)
        .AddRawBytes(body)
        .AddObject(CVCTags::Signature, ASN1Class::Application, signature)
        .EndConstructed()
        .TakeContents();
}

CVCCertificate AssembleCVCertificate(PublicKeySigner& signer, ByteSpan publicKey, const CVCAuthorityReference& car,
                                     const CVCHolderReference& chr, uint8_t chat, const CVCEffectiveDate& effective,
                                     const CVCExpirationDate& expiration, RandomNumberGenerator& rng)
{
    constexpr uint8_t Profile = 0;
    const SecureBuffer body = DEREncoder()
                                  .AddObject(CVCTags::ProfileIdentifier, ASN1Class::Application, ByteSpan(&Profile, 1))
                                  .Encode(car)
                                  .AddRawBytes(publicKey)
                                  .Encode(chr)
                                  .BeginConstructed(CVCTags::AuthorizationTemplate, ASN1Class::Application)
                                  .Encode(StringToOID("CVCertificate.CHAT"))
                                  .AddObject(CVCTags::DiscretionaryData, ASN1Class::Application, ByteSpan(&chat, 1))
                                  .EndConstructed()
                                  .Encode(effective)
                                  .Encode(expiration)
                                  .TakeContents();
    return CVCCertificate(SignCVCObject(signer, EncodeCVCBody(body), rng));
}

CVCCertificate MakeCVCertificateFromParameters(const PrivateKey& key, const CVCCertificateParameters& parameters,
                                               RandomNumberGenerator& rng)
{
    const CVCHolderReference holder(parameters.authorityReference.Value());
    const std::string encoding = NewKeyEMSA(key, parameters.hashName);
    const OID scheme = SchemeOID(key, encoding);
    PublicKeySigner signer = MakeSigner(key, scheme);
    return AssembleCVCertificate(signer, EncodeCVCPublicKey(key, scheme), parameters.authorityReference, holder,
                                 parameters.chat, parameters.effective, parameters.expiration, rng);
}

CVCCertificate MakeSelfSignedCVCertificate(const PrivateKey& key, std::string_view hashName,
                                           const CVCAuthorityReference& reference, bool iris, bool fingerprints,
                                           uint32_t effectiveTime, uint32_t expirationTime, RandomNumberGenerator& rng)
{
    CVCCertificateParameters parameters;
    parameters.authorityReference = reference;
    parameters.chat = static_cast<uint8_t>(CVCA | (iris ? 2 : 0) | (fingerprints ? 1 : 0));
    parameters.effective = CVCEffectiveDate(int64_t{effectiveTime});
    parameters.expiration = CVCExpirationDate(int64_t{expirationTime});
    parameters.hashName = hashName;
    return MakeCVCertificateFromParameters(key, parameters, rng);
}

CVCRequest MakeCVCRequest(const PrivateKey& key, const CVCHolderReference& holderReference, std::string_view hashName,
                          RandomNumberGenerator& rng)
{
    const std::string encoding = NewKeyEMSA(key, hashName);
    const OID scheme = SchemeOID(key, encoding);
    PublicKeySigner signer = MakeSigner(key, scheme);
    constexpr uint8_t Profile = 0;
    const SecureBuffer body = DEREncoder()
                                  .AddObject(CVCTags::ProfileIdentifier, ASN1Class::Application, ByteSpan(&Profile, 1))
                                  .AddRawBytes(EncodeCVCPublicKey(key, scheme))
                                  .Encode(holderReference)
                                  .TakeContents();
    return CVCRequest(SignCVCObject(signer, EncodeCVCBody(body), rng));
}

CVCCertificate MakeCVCertificate(const CVCCertificate& issuer, const PrivateKey& issuerKey, const CVCRequest& request,
                                 bool domestic, uint32_t effectiveTime, uint32_t expirationTime,
                                 RandomNumberGenerator& rng)
{
    // A request whose key lacks its domain takes the issuer's, as the certificate will. One that names another is
    // refused: the certificate leaves the domain out, so the request must be signed on the issuer's (BSI TR-03110-3:
    // the authorities and terminals below a CVCA share its domain).
    const ECParameters* issuerDomain = DomainOfKey(issuerKey);
    const std::unique_ptr<PublicKey> requestKey = DecodeCVCPublicKey(request.PublicKeyContents(), issuerDomain);
    const ECParameters* requestDomain = DomainOfKey(*requestKey);
    if (issuerDomain && requestDomain && !requestDomain->SameGroup(*issuerDomain)) {
        throw std::invalid_argument("CVC - request's domain differs from the issuer's");
    }
    if (!request.CheckSignature(*requestKey, request.Signature())) {
        throw std::invalid_argument("CVC - request's signature does not verify");
    }

    // The issuer signs in the scheme of its own certificate; the holder's key is certified for the scheme that the
    // holder asked for (BSI TR-03110-3, C.1).
    PublicKeySigner signer = MakeSigner(issuerKey, issuer.SignatureAlgorithm().oid);
    RequireKeyOf(issuer, issuerKey);
    const OID& scheme = request.SignatureAlgorithm().oid;
    if (requestKey->AlgorithmName() != issuerKey.AlgorithmName()) {
        throw std::invalid_argument("CVC - request's key is of another algorithm than the issuer's");
    }

    const uint8_t rights = issuer.CHAT() & AccessRights;
    uint8_t chat = 0;
    switch (issuer.Role()) {
    case CVCA: chat = rights | (domestic ? DomesticDV : ForeignDV); break;
    case DomesticDV:
    case ForeignDV: chat = rights; break;
    default: throw std::invalid_argument("CVC - illegal value for CHAT");
    }

    return AssembleCVCertificate(signer, ReencodedKey(*requestKey, ECDomainEncoding::ImplicitCA, scheme),
                                 CVCAuthorityReference(issuer.HolderReference().Value()), request.HolderReference(),
                                 chat, CVCEffectiveDate(int64_t{effectiveTime}),
                                 CVCExpirationDate(int64_t{expirationTime}), rng);
}

CVCCertificate ResignCVCertificate(const CVCCertificate& signer, const PrivateKey& signerKey,
                                   const CVCCertificate& signee, RandomNumberGenerator& rng)
{
    if (!(signer.SignatureAlgorithm() == signee.SignatureAlgorithm())) {
        throw std::invalid_argument("CVC - signature algorithms of signer and signee certificates don't match");
    }
    const OID& scheme = signer.SignatureAlgorithm().oid;
    PublicKeySigner keySigner = MakeSigner(signerKey, scheme);
    RequireKeyOf(signer, signerKey);

    const std::unique_ptr<PublicKey> signerPublicKey = KeyIfReadable(signer.PublicKeyContents());
    const std::unique_ptr<PublicKey> signeeKey =
        DecodeCVCPublicKey(signee.PublicKeyContents(), signerPublicKey ? DomainOfKey(*signerPublicKey) : nullptr);
    const SecureBuffer publicKey = ReencodedKey(*signeeKey, ECDomainEncoding::Explicit, scheme);
    return AssembleCVCertificate(keySigner, publicKey, CVCAuthorityReference(signer.HolderReference().Value()),
                                 signee.HolderReference(), signee.CHAT(), CVCEffectiveDate(SystemTimeSeconds()),
                                 signee.ExpirationDate(), rng);
}

CVCADO MakeCVCADO(const CVCCertificate& signerCertificate, const PrivateKey& key, const CVCRequest& request,
                  RandomNumberGenerator& rng)
{
    // The signer's certificate tells how its key signs, whatever the scheme that the new key asks for.
    PublicKeySigner signer = MakeSigner(key, signerCertificate.SignatureAlgorithm().oid);
    RequireKeyOf(signerCertificate, key);
    const CVCAuthorityReference outerReference(signerCertificate.HolderReference().Value());
    const SecureBuffer body = DEREncoder().AddRawBytes(request.BEREncode()).Encode(outerReference).TakeContents();
    return CVCADO(SignCVCADO(signer, body, rng));
}

} // namespace ZARNBase
