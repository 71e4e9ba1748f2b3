/*
 * Translates between the key object of a card-verifiable certificate and the library's RSA and
 * ECDSA key classes. Decoding reads the scheme OID first, since its name decides which numbers
 * must follow, and for an EC key it settles the domain before the public point is decoded.
 * Encoding picks its branch by the key's class and algorithm name and writes the numbers in the
 * order in which decoding reads them. The functions share no state; a domain travels down a
 * certificate chain when the caller passes what DomainOfKey returns for one key into the decoding
 * of the next.
 */
#include "Certificates/CVC/CVCPublicKey.h"

#include "Certificates/CVC/CVCSignedObject.h"
#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/ASN1/OIDNames.h"
#include "Cryptography/PublicKey/ECDSAKey.h"
#include "Cryptography/PublicKey/ECPointEncoding.h"
#include "Cryptography/PublicKey/RSAKey.h"

namespace ZARNBase {

namespace {

enum KeyTag : uint32_t { Modulus = 1, Exponent = 2 };
enum ECTag : uint32_t {
    Prime = 1,
    CoefficientA = 2,
    CoefficientB = 3,
    BasePoint = 4,
    Order = 5,
    Point = 6,
    Cofactor = 7
};

ECParameters GuessedDomain(const OID& scheme)
{
    // Without a domain at hand, the Brainpool curve of the hash's size is the best guess.
    constexpr std::pair<std::string_view, std::string_view> Guesses[] = {
        {"ECDSA/EMSA1BSI(SHA-1)", "1.3.36.3.3.2.8.1.1.3"},
        {"ECDSA/EMSA1BSI(SHA-224)", "1.3.36.3.3.2.8.1.1.5"},
        {"ECDSA/EMSA1BSI(SHA-256)", "1.3.36.3.3.2.8.1.1.7"},
    };
    // HaveOID is asked first so that a name without an OID is passed over rather than looked up. A
    // scheme outside the table, such as one with SHA-384, ends in the exception below.
    for (const auto& [name, curve] : Guesses) {
        if (HaveOID(name) && scheme == StringToOID(name)) return ECParameters(OID(curve));
    }
    throw DecodingError("CVC - undefined ECDSA parameters");
}

std::unique_ptr<PublicKey> DecodeECDSAKey(BERDecoder& decoder, const OID& scheme, const ECParameters* inheritedDomain)
{
    SecureBuffer p, a, b, g, n, h;
    decoder.DecodeOptionalString(p, ASN1Tag::OctetString, Prime)
        .DecodeOptionalString(a, ASN1Tag::OctetString, CoefficientA)
        .DecodeOptionalString(b, ASN1Tag::OctetString, CoefficientB)
        .DecodeOptionalString(g, ASN1Tag::OctetString, BasePoint)
        .DecodeOptionalString(n, ASN1Tag::OctetString, Order);
    // The point stays raw octets here because decoding it needs the curve, which is known only
    // once the domain has been chosen below.
    const ByteSpan y = decoder.ExpectObject(Point, ASN1Class::ContextSpecific).value;
    decoder.DecodeOptionalString(h, ASN1Tag::OctetString, Cofactor).ExpectEnd();

    ECParameters domain;
    // The five numbers count only together: with the order missing, the other four are dropped and
    // the domain comes from one of the branches below.
    if (!p.empty() && !a.empty() && !b.empty() && !g.empty() && !n.empty()) {
        const ECCurve curve{BigInteger(p), BigInteger(a), BigInteger(b)};
        domain = ECParameters::Explicit(curve, DecodeECPoint(g, curve), BigInteger(n),
                                        h.empty() ? BigInteger(1) : BigInteger(h));
    } else if (inheritedDomain) {
        domain = *inheritedDomain;
    } else {
        domain = GuessedDomain(scheme);
    }
    return std::make_unique<ECDSAPublicKey>(domain, DecodeECPoint(y, domain.Curve()));
}

std::unique_ptr<PublicKey> DecodeRSAKey(BERDecoder& decoder)
{
    const BigInteger n(decoder.ExpectObject(Modulus, ASN1Class::ContextSpecific).value);
    const BigInteger e(decoder.ExpectObject(Exponent, ASN1Class::ContextSpecific).value);
    decoder.ExpectEnd();
    return std::make_unique<RSAPublicKey>(n, e);
}

} // namespace

std::unique_ptr<PublicKey> DecodeCVCPublicKey(ByteSpan contents, const ECParameters* inheritedDomain)
{
    BERDecoder decoder(contents);
    OID scheme;
    decoder.Decode(scheme);
    const std::vector<std::string> parts = CVCSchemeParts(scheme);
    if (parts.size() != 2) throw DecodingError("CVC - invalid public key algorithm OID");
    if (parts[0] == "ECDSA") return DecodeECDSAKey(decoder, scheme, inheritedDomain);
    if (parts[0] == "RSA") return DecodeRSAKey(decoder);
    throw DecodingError("CVC - undefined public key algorithm");
}

SecureBuffer EncodeCVCPublicKey(const PublicKey& key, const OID& scheme)
{
    DEREncoder encoder;
    encoder.BeginConstructed(CVCTags::PublicKey, ASN1Class::Application).Encode(scheme);
    // The name is tested besides the class, so that an EC key for another algorithm than ECDSA is
    // not written as one.
    if (const auto* ecKey = dynamic_cast<const ECPublicKey*>(&key); ecKey && key.AlgorithmName() == "ECDSA") {
        const ECParameters& domain = ecKey->Domain();
        switch (ecKey->DomainEncoding()) {
        case ECDomainEncoding::Explicit:
            EncodeCVCInteger(encoder, domain.Curve().P(), Prime);
            EncodeCVCInteger(encoder, domain.Curve().A(), CoefficientA);
            EncodeCVCInteger(encoder, domain.Curve().B(), CoefficientB);
            encoder.AddObject(BasePoint, ASN1Class::ContextSpecific, EncodeECPoint(domain.BasePoint()));
            EncodeCVCInteger(encoder, domain.Order(), Order);
            encoder.AddObject(Point, ASN1Class::ContextSpecific, EncodeECPoint(ecKey->PublicPoint()));
            EncodeCVCInteger(encoder, domain.Cofactor(), Cofactor);
            break;
        // Whoever reads such a key back has to supply the domain, as ChainKeys does with that of
        // the issuer above.
        case ECDomainEncoding::ImplicitCA:
            encoder.AddObject(Point, ASN1Class::ContextSpecific, EncodeECPoint(ecKey->PublicPoint()));
            break;
        case ECDomainEncoding::OID: throw EncodingError("CVC encoder - can't encode EC parameters by OID");
        }
    } else if (const auto* rsaKey = dynamic_cast<const IFPublicKey*>(&key); rsaKey && key.AlgorithmName() == "RSA") {
        EncodeCVCInteger(encoder, rsaKey->N(), Modulus);
        EncodeCVCInteger(encoder, rsaKey->E(), Exponent);
    } else {
        throw EncodingError("CVC - undefined public key algorithm");
    }
    return encoder.EndConstructed().TakeContents();
}

void EncodeCVCInteger(DEREncoder& encoder, const BigInteger& value, uint32_t n)
{
    // The width is the value's own byte count, with no sign octet: 65537 becomes 01 00 01, and 128
    // the single octet 80, where a DER INTEGER would need 00 80.
    encoder.AddObject(n, ASN1Class::ContextSpecific, BigInteger::EncodeFixed(value, value.Bytes()));
}

AlgorithmIdentifier DecodeCVCKeyAlgorithm(ByteSpan contents)
{
    OID scheme;
    // Whether the scheme is a known one and the key's numbers are well formed is left to
    // DecodeCVCPublicKey.
    BERDecoder(contents).Decode(scheme);
    return AlgorithmIdentifier(scheme, AlgorithmIdentifier::ParameterEncoding::NullParameters);
}

const ECParameters* DomainOfKey(const PublicKey& key)
{
    const auto* ecKey = dynamic_cast<const ECPublicKey*>(&key);
    // The pointer leads to the domain that the key itself refers to, so the key must outlive the
    // use of the result.
    return ecKey ? &ecKey->Domain() : nullptr;
}

} // namespace ZARNBase
