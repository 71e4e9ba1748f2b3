/*
 * Issues self-signed certificates, requests, CA-signed certificates and CRLs. Each path gathers
 * names and extensions, DER-encodes the part to be signed and passes it to MakeSigned, whose bytes
 * then construct the returned object. Both kinds of certificate meet in MakeCertificate. A signer
 * and its algorithm identifier come from one ChooseSigner call and must stay together, because the
 * identifier tells verifiers how the signature was made.
 */
#include "Certificates/X509/X509CA.h"

#include "Certificates/X509/Attribute.h"
#include "Certificates/X509/SignatureScheme.h"
#include "Certificates/X509/X509Extension.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/BigInteger/BigInteger.h"
#include "Cryptography/PublicKey/KeyFactory.h"

namespace ZARNBase {

namespace {

/// A CA's key signs certificates and CRLs and nothing else; any other key gets what its algorithm allows.
KeyUsageBits ChooseKeyUsage(bool isCA, const PublicKey& subjectKey, KeyUsageBits requested)
{
    // For a CA the requested usage is ignored entirely, even one that asks for less.
    if (isCA) return KeyUsageBit::KeyCertSign | KeyUsageBit::CRLSign;
    return AllowedKeyUsage(subjectKey, requested);
}

SecureBuffer EncodedSequence(const ASN1Object& contents)
{
    // CertificateExtensions::Encode writes its entries alone, so this supplies the SEQUENCE that
    // its Decode expects around them.
    return DEREncoder().BeginConstructed(ASN1Tag::Sequence).Encode(contents).EndConstructed().TakeContents();
}

} // namespace

X509Certificate CreateSelfSignedCertificate(const X509CertificateParameters& parameters, const PrivateKey& key,
                                            std::string_view hashName, int32_t serial, RandomNumberGenerator& rng)
{
    parameters.Check();
    const SecureBuffer publicKey = EncodePublicKey(key);
    AlgorithmIdentifier algorithm;
    // ChooseSigner also fills in the algorithm, so it has to run before MakeCertificate, which
    // writes that identifier into the certificate.
    const std::unique_ptr<PublicKeySigner> signer = ChooseSigner(key, hashName, algorithm, SignatureHasParameters(key));
    X509DN name;
    ASN1AlternativeName alternativeName;
    parameters.MakeNames(name, alternativeName);

    // Extensions are added without asking whether they hold anything, since
    // CertificateExtensions::Encode leaves out those whose ShouldEncode is false.
    CertificateExtensions extensions;
    extensions.Add(X509Extension::BasicConstraints(parameters.isCA, parameters.pathLimit), true);
    extensions.Add(X509Extension::KeyUsage(ChooseKeyUsage(parameters.isCA, key, parameters.keyConstraints)), true);
    extensions.Add(X509Extension::SubjectKeyID(publicKey));
    extensions.Add(X509Extension::SubjectAlternativeName(alternativeName));
    extensions.Add(X509Extension::ExtendedKeyUsage(parameters.extendedKeyUsage));
    extensions.Add(X509Extension::PrivateKeyUsagePeriod(parameters.usageStart, parameters.usageEnd));
    // The same name serves as issuer and subject, which is what makes the certificate self-issued.
    return X509CA::MakeCertificate(*signer, rng, algorithm, publicKey, serial, parameters.start, parameters.end, name,
                                   name, extensions);
}

PKCS10Request CreatePKCS10Request(const X509CertificateParameters& parameters, const PrivateKey& key,
                                  std::string_view hashName, RandomNumberGenerator& rng)
{
    // A request may go without names, as SignRequest can take them from the CA's properties; the
    // parameters are checked only if names are given.
    if (parameters.HasNames()) parameters.Check();
    const SecureBuffer publicKey = EncodePublicKey(key);
    AlgorithmIdentifier algorithm;
    const std::unique_ptr<PublicKeySigner> signer = ChooseSigner(key, hashName, algorithm, SignatureHasParameters(key));
    X509DN name;
    ASN1AlternativeName alternativeName;
    parameters.MakeNames(name, alternativeName);

    CertificateExtensions extensions;
    extensions.Add(X509Extension::BasicConstraints(parameters.isCA, parameters.pathLimit));
    extensions.Add(X509Extension::KeyUsage(ChooseKeyUsage(parameters.isCA, key, parameters.keyConstraints)));
    extensions.Add(X509Extension::ExtendedKeyUsage(parameters.extendedKeyUsage));
    extensions.Add(X509Extension::SubjectAlternativeName(alternativeName));

    DEREncoder encoder;
    // The version is 0, the only one that PKCS10Request::Decode accepts. The public key is already
    // encoded and goes in unchanged.
    encoder.BeginConstructed(ASN1Tag::Sequence).EncodeUInt32(0).Encode(name).AddRawBytes(publicKey);
    // [0] IMPLICIT SET OF Attribute, in the order written.
    encoder.BeginConstructed(0, ASN1Class::ContextSpecific);
    if (!parameters.challengePassword.empty()) {
        // An attribute takes encoded values, so the password is first encoded as a string on its
        // own.
        const SecureBuffer password = DEREncoder().Encode(ASN1String(parameters.challengePassword)).TakeContents();
        encoder.Encode(Attribute("PKCS9.ChallengePassword", password));
    }
    // The SET of this attribute holds one value, the SEQUENCE of all extensions, just as
    // HandleAttribute reads it back.
    encoder.Encode(Attribute("PKCS9.ExtensionRequest", EncodedSequence(extensions)));
    encoder.EndConstructed().EndConstructed();
    // Constructing the request decodes the new bytes and verifies their signature, so an encoding
    // that does not read back throws here instead of reaching the caller.
    return PKCS10Request(MakeSigned(*signer, rng, algorithm, encoder.TakeContents()));
}

X509CA::X509CA(X509Certificate certificate, const PrivateKey& key, std::string_view hashName)
    : m_certificate(std::move(certificate))
{
    // The certificate is checked before a signer is made. The signer refers to the key, so the key
    // must outlive this object.
    if (!m_certificate.IsCA()) throw std::invalid_argument("X.509 CA - This certificate is not for a CA");
    m_signer = ChooseSigner(key, hashName, m_algorithm, SignatureHasParameters(key));
}

X509Certificate X509CA::SignRequest(const PKCS10Request& request, RandomNumberGenerator& rng, int32_t serial,
                                    const X509Time& start, const X509Time& end, const X509Time& usageStart,
                                    const X509Time& usageEnd, const X509CertificateParameters& parameters)
{
    // Whoever can send a request must not be able to make a CA of himself: the authority's properties decide too.
    const bool isCA = request.IsCA();
    // Both sides must agree: a request for an ordinary certificate gets one even if the properties
    // grant a CA, and a request for a CA without that grant is refused, not downgraded.
    if (isCA && !parameters.isCA) {
        throw std::invalid_argument(
            "X.509 CA - the request asks for a CA certificate, which the properties do not grant");
    }
    // Constraints in the properties replace the request's, they are not combined with them;
    // NoConstraints means that the request decides. ChooseKeyUsage then has the last word.
    const KeyUsageBits requested = parameters.keyConstraints != KeyUsageBit::NoConstraints
                                       ? parameters.keyConstraints
                                       : request.KeyUsageConstraints();
    const KeyUsageBits keyUsage = ChooseKeyUsage(isCA, *request.SubjectPublicKey(), requested);

    X509DN subject;
    ASN1AlternativeName alternativeName;
    // The subject and the alternative name come from the same side, so a name from the properties
    // is never paired with an alternative name that only the request claims.
    if (parameters.HasNames()) {
        parameters.MakeNames(subject, alternativeName);
    } else {
        subject = request.SubjectDN();
        alternativeName = request.SubjectAlternativeName();
    }
    const std::vector<OID> purposes =
        parameters.extendedKeyUsage.empty() ? request.ExtendedKeyUsage() : parameters.extendedKeyUsage;

    // The extensions are built anew from chosen values instead of being copied, so anything else
    // that the request asks for does not reach the certificate.
    CertificateExtensions extensions;
    extensions.Add(X509Extension::BasicConstraints(isCA, request.PathLimit()), true);
    extensions.Add(X509Extension::KeyUsage(keyUsage), true);
    extensions.Add(X509Extension::AuthorityKeyID(m_certificate.SubjectKeyID()));
    // The identifier is made from the same key bytes that MakeCertificate writes as the subject's
    // public key.
    extensions.Add(X509Extension::SubjectKeyID(request.RawPublicKey()));
    extensions.Add(X509Extension::SubjectAlternativeName(alternativeName));
    extensions.Add(X509Extension::ExtendedKeyUsage(purposes));
    extensions.Add(X509Extension::PrivateKeyUsagePeriod(usageStart, usageEnd));
    // The issuer is named exactly as the CA's certificate names its subject, so that chains match byte for byte.
    return MakeCertificate(*m_signer, rng, m_algorithm, request.RawPublicKey(), serial, start, end,
                           m_certificate.SubjectDN(), subject, extensions);
}

X509CRL X509CA::NewCRL(std::span<const X509CRLEntry> entries, uint32_t number, uint32_t thisUpdate, uint32_t nextUpdate,
                       RandomNumberGenerator& rng)
{
    CertificateExtensions extensions;
    // This is the identifier that StoredCRL::IsIssuedBy compares, besides the name, to tell apart
    // issuers that share a name.
    extensions.Add(X509Extension::AuthorityKeyID(m_certificate.SubjectKeyID()));
    extensions.Add(X509Extension::CRLNumber(number));

    DEREncoder encoder;
    // The value 1 means version 2, which a CRL with extensions needs. The times are widened
    // without a sign, so those with the top bit set, from 2038 on, stay positive.
    encoder.BeginConstructed(ASN1Tag::Sequence)
        .EncodeUInt32(1)
        .Encode(m_algorithm)
        .Encode(m_certificate.SubjectDN())
        .Encode(X509Time(int64_t{thisUpdate}))
        .Encode(X509Time(int64_t{nextUpdate}));
    // RFC 5280 wants the list absent, not empty, when nothing is revoked.
    if (!entries.empty()) {
        encoder.BeginConstructed(ASN1Tag::Sequence);
        EncodeCRLEntryList(encoder, entries);
        encoder.EndConstructed();
    }
    encoder.BeginExplicit(0).AddRawBytes(EncodedSequence(extensions)).EndExplicit().EndConstructed();
    return X509CRL(MakeSigned(*m_signer, rng, m_algorithm, encoder.TakeContents()));
}

// The serial is cast to 32 bits unsigned before it is widened: -1 becomes 4294967295, whereas
// widening first would give 18446744073709551615. The version value 2 means X.509 version 3, which
// extensions need.
X509Certificate X509CA::MakeCertificate(PublicKeySigner& signer, RandomNumberGenerator& rng,
                                        const AlgorithmIdentifier& algorithm, ByteSpan publicKey, int32_t serial,
                                        const X509Time& start, const X509Time& end, const X509DN& issuer,
                                        const X509DN& subject, const CertificateExtensions& extensions)
{
    // A validity period that CheckValidity refuses stops the work before anything is encoded or
    // signed.
    CheckValidity(start, end);
    // Serials are 32 bits wide; a negative one stands for its unsigned pattern, as the properties record writes it.
    const BigInteger serialNumber(uint64_t{static_cast<uint32_t>(serial)});
    DEREncoder encoder;
    encoder.BeginConstructed(ASN1Tag::Sequence)
        .BeginExplicit(0)
        .EncodeUInt32(2)
        .EndExplicit()
        .EncodeInteger(serialNumber)
        .Encode(algorithm)
        .Encode(issuer)
        .BeginConstructed(ASN1Tag::Sequence)
        .Encode(start)
        .Encode(end)
        .EndConstructed()
        .Encode(subject)
        .AddRawBytes(publicKey)
        .BeginExplicit(3)
        .AddRawBytes(EncodedSequence(extensions))
        .EndExplicit()
        .EndConstructed();
    return X509Certificate(MakeSigned(signer, rng, algorithm, encoder.TakeContents()));
}

} // namespace ZARNBase
