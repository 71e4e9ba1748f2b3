#include "Certificates/PKCS12.h"

#include "Certificates/CMS/CMSEncoder.h"
#include "Certificates/PKCS8.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/ASN1/OIDNames.h"
#include "Common/Algorithms/AlgorithmFactory.h"
#include "Cryptography/Cipher/PKCS12PBKDF.h"
#include "Cryptography/MAC/HMAC.h"

namespace ZARNBase {
namespace {

constexpr uint32_t PFXVersion = 3;
constexpr uint32_t MACIterations = 10000;
constexpr size_t MACSaltLength = 8;
constexpr std::string_view MACHash = "SHA-1";

std::string_view OrDefault(std::string_view pbeName)
{
    return pbeName.empty() ? DefaultPKCS12PBE : pbeName;
}

/// ContentInfo { data, [0] OCTET STRING }.
SecureBuffer DataContentInfo(ByteSpan content)
{
    return CMSEncoder(DEREncoder().EncodeString(content, ASN1Tag::OctetString).TakeContents(), "CMS.DataContent").Get();
}

/// ContentInfo { encryptedData, [0] EncryptedData } of data content.
SecureBuffer EncryptedContentInfo(RandomNumberGenerator& rng, std::string_view password, std::string_view pbeName,
                                  ByteSpan content)
{
    CMSEncoder encoder(content, "CMS.DataContent");
    encoder.Encrypt(rng, password, pbeName);
    return encoder.Get();
}

SecureBuffer CertificateSafeContents(std::span<const SecureBuffer> certificates)
{
    DEREncoder encoder;
    encoder.BeginConstructed(ASN1Tag::Sequence);
    for (const SecureBuffer& certificate : certificates) {
        encoder.BeginConstructed(ASN1Tag::Sequence)
            .Encode(StringToOID("PKCS12.BagSet.CertificateBag"))
            .BeginExplicit(0)
            .BeginConstructed(ASN1Tag::Sequence)
            .Encode(StringToOID("PKCS9.CertTypes.X509Certificate"))
            .BeginExplicit(0)
            .EncodeString(certificate, ASN1Tag::OctetString)
            .EndExplicit()
            .EndConstructed()
            .EndExplicit()
            .EndConstructed();
    }
    return encoder.EndConstructed().TakeContents();
}

SecureBuffer KeySafeContents(RandomNumberGenerator& rng, std::string_view password, const PrivateKey& key,
                             std::string_view pbeName)
{
    return DEREncoder()
        .BeginConstructed(ASN1Tag::Sequence)
        .BeginConstructed(ASN1Tag::Sequence)
        .Encode(StringToOID("PKCS12.BagSet.PKCS8ShroudedKeyBag"))
        .BeginExplicit(0)
        .AddRawBytes(EncryptPKCS8(key, rng, password, pbeName))
        .EndExplicit()
        .EndConstructed()
        .EndConstructed()
        .TakeContents();
}

/// MacData { DigestInfo { SHA-1, HMAC }, salt, iterations } (RFC 7292, 4 and appendix B).
SecureBuffer MACData(RandomNumberGenerator& rng, std::string_view password, ByteSpan authenticatedSafe)
{
    const SecureBuffer salt = rng.Generate(MACSaltLength);
    HMAC hmac(GetHashFunction(MACHash));
    PKCS12PBKDF kdf(GetHashFunction(MACHash));
    kdf.SetDiversifier(PKCS12PBKDF::MACKey);
    hmac.SetKey(kdf.Derive(hmac.OutputLength(), password, salt, MACIterations));
    const SecureBuffer mac = hmac.Process(authenticatedSafe);
    return DEREncoder()
        .BeginConstructed(ASN1Tag::Sequence)
        .BeginConstructed(ASN1Tag::Sequence)
        .Encode(AlgorithmIdentifier(StringToOID(MACHash), AlgorithmIdentifier::ParameterEncoding::NullParameters))
        .EncodeString(mac, ASN1Tag::OctetString)
        .EndConstructed()
        .EncodeString(salt, ASN1Tag::OctetString)
        .EncodeUInt32(MACIterations)
        .EndConstructed()
        .TakeContents();
}

} // namespace

SecureBuffer MakePKCS12(RandomNumberGenerator& rng, std::string_view password, const PrivateKey& key,
                        std::span<const SecureBuffer> certificates, std::string_view keyPBE,
                        std::string_view certificatesPBE)
{
    const SecureBuffer authenticatedSafe =
        DEREncoder()
            .BeginConstructed(ASN1Tag::Sequence)
            .AddRawBytes(
                EncryptedContentInfo(rng, password, OrDefault(certificatesPBE), CertificateSafeContents(certificates)))
            .AddRawBytes(DataContentInfo(KeySafeContents(rng, password, key, OrDefault(keyPBE))))
            .EndConstructed()
            .TakeContents();
    return DEREncoder()
        .BeginConstructed(ASN1Tag::Sequence)
        .EncodeUInt32(PFXVersion)
        .AddRawBytes(DataContentInfo(authenticatedSafe))
        .AddRawBytes(MACData(rng, password, authenticatedSafe))
        .EndConstructed()
        .TakeContents();
}

} // namespace ZARNBase
