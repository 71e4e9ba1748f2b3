#include "Support/SignedData.h"

#include "Support/DerBuilder.h"

#include <openssl/rsa.h>

#include <algorithm>

namespace SignedData {

namespace {

Signer MakeSigner(OpenSSL::Ptr<EVP_PKEY> key)
{
    auto certificate = OpenSSL::Own(X509_new());
    OpenSSL::Check(X509_set_version(certificate.get(), 2));
    OpenSSL::Check(ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 0x1234567));
    X509_NAME* name = X509_get_subject_name(certificate.get());
    const auto add = [name](const char* field, int type, const char* value) {
        OpenSSL::Check(
            X509_NAME_add_entry_by_txt(name, field, type, reinterpret_cast<const uint8_t*>(value), -1, -1, 0));
    };
    add("C", MBSTRING_ASC, "UT");
    add("CN", V_ASN1_UTF8STRING, "Document Signer 7");
    add("emailAddress", V_ASN1_IA5STRING, "ds@example.org");
    OpenSSL::Check(X509_set_issuer_name(certificate.get(), name));
    OpenSSL::Check(X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600) != nullptr);
    OpenSSL::Check(X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600L * 24 * 365) != nullptr);
    OpenSSL::Check(X509_set_pubkey(certificate.get(), key.get()));
    OpenSSL::Check(X509_sign(certificate.get(), key.get(), EVP_sha256()));
    ByteVector der = OpenSSL::Encode(i2d_X509, certificate.get());
    return {std::move(key), std::move(certificate), std::move(der)};
}

} // namespace

Signer RSASigner()
{
    return MakeSigner(OpenSSL::Own(EVP_RSA_gen(2048)));
}

Signer ECSigner()
{
    return MakeSigner(OpenSSL::Own(EVP_EC_gen("P-256")));
}

ByteVector Sign(const Signer& signer, ByteView content, const char* digest, bool withAttributes, Padding padding)
{
    const auto input = OpenSSL::Own(BIO_new_mem_buf(content.data(), static_cast<int>(content.size())));
    const unsigned flags = CMS_BINARY | CMS_PARTIAL | CMS_NOSMIMECAP | (withAttributes ? 0 : CMS_NOATTR);
    auto cms = OpenSSL::Own(CMS_sign(nullptr, nullptr, nullptr, nullptr, flags));
    ASN1_OBJECT* type = OBJ_txt2obj(LDSType, 1);
    const int typeSet = CMS_set1_eContentType(cms.get(), type);
    ASN1_OBJECT_free(type);
    OpenSSL::Check(typeSet);
    CMS_SignerInfo* info = CMS_add1_signer(cms.get(), signer.certificate.get(), signer.key.get(),
                                           EVP_get_digestbyname(digest), flags | CMS_KEY_PARAM);
    OpenSSL::Check(info != nullptr);
    if (padding == Padding::PSS) {
        EVP_PKEY_CTX* context = CMS_SignerInfo_get0_pkey_ctx(info);
        OpenSSL::Check(EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_PSS_PADDING));
        OpenSSL::Check(EVP_PKEY_CTX_set_rsa_pss_saltlen(context, RSA_PSS_SALTLEN_DIGEST));
    }
    OpenSSL::Check(CMS_final(cms.get(), input.get(), nullptr, flags));
    return OpenSSL::Encode(i2d_CMS_ContentInfo, cms.get());
}

namespace {

ASN1_OCTET_STRING* FirstSignature(CMS_ContentInfo* cms)
{
    STACK_OF(CMS_SignerInfo)* signers = CMS_get0_SignerInfos(cms);
    OpenSSL::Check(signers != nullptr && sk_CMS_SignerInfo_num(signers) > 0);
    return CMS_SignerInfo_get0_signature(sk_CMS_SignerInfo_value(signers, 0));
}

} // namespace

ByteVector SignatureOf(ByteView contentInfo)
{
    const auto cms = OpenSSL::Decode(d2i_CMS_ContentInfo, contentInfo);
    OpenSSL::Check(cms != nullptr);
    const ASN1_OCTET_STRING* signature = FirstSignature(cms.get());
    const uint8_t* bytes = ASN1_STRING_get0_data(signature);
    return {bytes, bytes + ASN1_STRING_length(signature)};
}

ByteVector WithSignature(ByteView contentInfo, ByteView signature)
{
    const auto cms = OpenSSL::Decode(d2i_CMS_ContentInfo, contentInfo);
    OpenSSL::Check(cms != nullptr);
    OpenSSL::Check(
        ASN1_OCTET_STRING_set(FirstSignature(cms.get()), signature.data(), static_cast<int>(signature.size())));
    return OpenSSL::Encode(i2d_CMS_ContentInfo, cms.get());
}

bool Verifies(ByteView contentInfo, X509* certificate, ByteVector& content)
{
    auto cms = OpenSSL::Decode(d2i_CMS_ContentInfo, contentInfo);
    if (!cms) return false;
    const auto out = OpenSSL::Own(BIO_new(BIO_s_mem()));
    STACK_OF(X509)* certificates = sk_X509_new_null();
    sk_X509_push(certificates, certificate);
    const int verified = CMS_verify(cms.get(), certificates, nullptr, nullptr, out.get(),
                                    CMS_BINARY | CMS_NO_SIGNER_CERT_VERIFY | CMS_NOINTERN);
    sk_X509_free(certificates);
    char* data = nullptr;
    const long size = BIO_get_mem_data(out.get(), &data);
    content.assign(data, data + size);
    return verified == 1;
}

namespace {

/// The contents of a SET OF these items, in the order of X.690, 11.6.
ByteVector SetOf(std::vector<ByteVector> items)
{
    std::ranges::sort(items);
    ByteVector contents;
    for (const ByteVector& item : items) contents.insert(contents.end(), item.begin(), item.end());
    return contents;
}

} // namespace

ByteVector Attribute(const char* type, std::vector<ByteVector> values)
{
    return Sequence({ObjectIdentifier(type), Tlv(0x31, SetOf(std::move(values)))});
}

ByteVector SignedWith(EVP_PKEY* key, ByteView certificate, ByteView content, const Layout& layout)
{
    const auto signer = OpenSSL::Decode(d2i_X509, certificate);
    OpenSSL::Check(signer != nullptr);
    const ByteVector issuer = OpenSSL::Encode(i2d_X509_NAME, X509_get_issuer_name(signer.get()));
    const ByteVector serial = OpenSSL::Encode(i2d_ASN1_INTEGER, X509_get0_serialNumber(signer.get()));

    const bool withAttributes = !layout.attributes.empty();
    ByteVector attributes;
    if (layout.sortAttributes) {
        attributes = SetOf(layout.attributes);
    } else {
        for (const ByteVector& attribute : layout.attributes)
            attributes.insert(attributes.end(), attribute.begin(), attribute.end());
    }
    const ByteVector signedBytes = withAttributes ? Tlv(0x31, attributes) : ByteVector(content.begin(), content.end());
    const auto context = OpenSSL::Own(EVP_MD_CTX_new());
    OpenSSL::Check(EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key));
    size_t size = 0;
    OpenSSL::Check(EVP_DigestSign(context.get(), nullptr, &size, signedBytes.data(), signedBytes.size()));
    ByteVector signature(size);
    OpenSSL::Check(EVP_DigestSign(context.get(), signature.data(), &size, signedBytes.data(), signedBytes.size()));
    signature.resize(size);

    const ByteVector sha256 = Sequence({ObjectIdentifier("2.16.840.1.101.3.4.2.1")});
    const ByteVector signerInfo =
        Sequence({Integer(1), Sequence({issuer, serial}), sha256, withAttributes ? Tlv(0xA0, attributes) : ByteVector(),
                  Sequence({ObjectIdentifier(layout.signatureAlgorithm.c_str())}), OctetString(signature)});
    ByteVector signerInfos;
    for (size_t copy = 0; copy < layout.signerInfos; ++copy)
        signerInfos.insert(signerInfos.end(), signerInfo.begin(), signerInfo.end());
    ByteVector certificates;
    for (size_t copy = 0; copy < layout.certificateCopies; ++copy)
        certificates.insert(certificates.end(), certificate.begin(), certificate.end());
    const ByteVector eContent = layout.constructedContent ? Tlv(0x24, {OctetString(content)}) : OctetString(content);
    const ByteVector signedData =
        Sequence({Integer(3), Tlv(0x31, sha256), Sequence({ObjectIdentifier(LDSType), Tlv(0xA0, eContent)}),
                  Tlv(0xA0, certificates), Tlv(0x31, signerInfos)});
    return Sequence({ObjectIdentifier("1.2.840.113549.1.7.2"), Tlv(0xA0, signedData)});
}

ByteVector AsSOD(ByteView contentInfo)
{
    ByteVector sod{0x77};
    const size_t size = contentInfo.size();
    if (size >= 0x100) {
        sod.insert(sod.end(), {0x82, static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size)});
    } else if (size >= 0x80) {
        sod.insert(sod.end(), {0x81, static_cast<uint8_t>(size)});
    } else {
        sod.push_back(static_cast<uint8_t>(size));
    }
    sod.insert(sod.end(), contentInfo.begin(), contentInfo.end());
    return sod;
}

} // namespace SignedData
