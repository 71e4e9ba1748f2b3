#include "Documents/LDS/SOD.h"

#include "Certificates/CMS/CMSEncoder.h"
#include "Certificates/X509/X509Store.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/ASN1/OIDNames.h"
#include "Documents/Issuing.h"
#include "Documents/X509/CPCertificateNames.h"
#include "Documents/X509/CPCertificatesList.h"
#include "Documents/X509/NameConversions.h"

#include <ZARN/ICPPrivateKey.h>

#include <optional>

using namespace ZARNBase;

namespace {

// EF.SOD's application tag 23 (ICAO Doc 9303-10, 4.6.2), constructed: 0x77.
constexpr uint32_t SODTag = 23;
constexpr size_t MaxSerialLength = 64;

/// The ContentInfo inside the tag; nothing if the bytes do not start with the tag and a length that fits.
std::optional<SecureBuffer> ContentInfoOf(ByteSpan bytes)
{
    return Guarded(std::optional<SecureBuffer>(), [&]() -> std::optional<SecureBuffer> {
        const BERObject file = BERDecoder(bytes).NextObject();
        if (!file.Is(SODTag, ASN1Class::Application | ASN1Class::Constructed)) return std::nullopt;
        return SecureBuffer(file.value);
    });
}

SecureBuffer SignedFile(const PrivateKey& key, const X509Certificate& signer, ByteSpan lds, std::string_view hashName)
{
    CMSEncoder encoder(lds, "LDS.SecurityObject");
    encoder.Sign(signer, key, GlobalPseudoRNG, {}, hashName, key.AlgorithmName() == "RSA" ? "EMSA3" : "EMSA1");
    return DEREncoder()
        .AddObject(SODTag, ASN1Class::Application | ASN1Class::Constructed, encoder.Get())
        .TakeContents();
}

StatusCode HandOutCertificates(const X509Store& store, ICPCertificatesList*& out)
{
    std::unique_ptr<CPCertificatesList> list;
    std::vector<const X509Certificate*> certificates;
    const StatusCode made = Guarded(Status::OutOfMemory, [&] {
        list = std::make_unique<CPCertificatesList>();
        for (size_t i = 0; i < store.CertificateCount(); ++i) certificates.push_back(&store.Certificate(i));
        return Status::Ok;
    });
    if (made != Status::Ok) return made;
    if (!list->AssignChain(certificates)) return Status::TransformationFailed;
    out = list.release();
    return Status::Ok;
}

} // namespace

StatusCode SOD::Create(ICPPrivateKey* key, ICPCertificate* certificate, const HostBlob* lds, uint32_t hashAlgorithm,
                       HostBlob* out)
{
    const PrivateKey* privateKey = Held<PrivateKey>(key);
    const X509Certificate* signer = Held<X509Certificate>(certificate);
    const std::optional<std::string> hash = HashNameOf(hashAlgorithm);
    if (!privateKey || !signer || !HasBytes(lds) || !hash || !out) return Status::WrongParameter;
    const SecureBuffer content = HostBlobToSecureBuffer(lds);
    if (content.empty()) return Status::OutOfMemory;
    SecureBuffer file;
    if (const StatusCode signedFile = Guarded(Status::TransformationFailed, [&] {
            file = SignedFile(*privateKey, *signer, content, *hash);
            return Status::Ok;
        })) {
        return signedFile;
    }
    return HandOut(file, *out);
}

StatusCode SOD::Decode(const HostBlob* in, ICPCertificatesList** certificates)
{
    if (!HasBytes(in)) return Status::WrongParameter;
    m_decoder.reset();
    const std::optional<SecureBuffer> contentInfo = ContentInfoOf(BytesOf(in));
    if (!contentInfo) return Status::WrongFormat;
    X509Store store(0, 1800);
    const StatusCode decoded = Guarded(Status::TransformationFailed, [&] {
        auto decoder = std::make_unique<CMSDecoder>(*contentInfo);
        decoder->DecodeSignedData(store);
        m_decoder = std::move(decoder);
        return Status::Ok;
    });
    if (decoded != Status::Ok || !certificates) return decoded;
    ICPCertificatesList* list = nullptr;
    const StatusCode listed = HandOutCertificates(store, list);
    if (listed == Status::Ok) *certificates = list;
    return listed;
}

StatusCode SOD::GetSignerIdentifier(ICPCertificateNames** issuer, HostBlob* serial)
{
    if (!m_decoder) return Status::WrongState;
    if (!issuer || !serial) return Status::WrongParameter;
    return Guarded(Status::WrongFormat, [&] {
        X509DN name;
        SecureBuffer number;
        if (!m_decoder->NextSigner(name, number)) return Status::EndOfList;
        if (number.empty()) return Status::FieldMissing;
        if (number.size() > MaxSerialLength) return Status::FieldTooLong;
        X509CertificateParameters names;
        if (!NamesFromDN(names, name)) return Status::WrongFormat;
        ICPCertificateNames* namesEntity = nullptr;
        if (HandOutNames(names, &namesEntity) != Status::Ok) return Status::CreationFailed;
        EntityPointer<ICPCertificateNames> owned(namesEntity);
        if (const StatusCode handedOut = HandOut(number, *serial); handedOut != Status::Ok) return handedOut;
        *issuer = owned.release();
        return Status::Ok;
    });
}

StatusCode SOD::VerifySignature(ICPCertificate* certificate, char* algorithmName)
{
    if (!m_decoder) return Status::WrongState;
    if (!certificate) return Status::WrongParameter;
    const X509Certificate* signer = Held<X509Certificate>(certificate);
    if (!signer) return Status::WrongState;
    return Guarded(Status::TransformationFailed, [&] {
        AlgorithmIdentifier algorithm;
        if (!m_decoder->VerifySigner(*signer, algorithm)) return Status::WrongSignature;
        if (!algorithmName) return Status::Ok;
        const std::string name = Guarded(std::string(), [&] { return OIDToString(algorithm.oid); });
        return HandOutText(name, MaxOIDTextLength, algorithmName) == Status::Ok ? Status::Ok : Status::WrongFormat;
    });
}

StatusCode SOD::GetContent(HostBlob* out)
{
    if (!m_decoder) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        if (!OIDEqualsName(m_decoder->LayerOID(), "LDS.SecurityObject")) return Status::WrongFormat;
        const SecureBuffer content = m_decoder->GetData();
        if (content.empty()) return Status::FieldMissing;
        if (const StatusCode handedOut = HandOut(content, *out); handedOut != Status::Ok) return handedOut;
        m_decoder.reset();
        return Status::Ok;
    });
}
