#include "X509Fixtures.h"

#include <gmock/gmock.h>
#include <openssl/pkcs12.h>

#include <algorithm>

using namespace Fixture;

namespace {

struct FreeBags {
    void operator()(STACK_OF(PKCS12_SAFEBAG) * bags) const { sk_PKCS12_SAFEBAG_pop_free(bags, PKCS12_SAFEBAG_free); }
};

/// The certificates of a SafeContents, as OpenSSL reads them.
std::vector<ByteVector> CertificatesOf(ByteView safeContents)
{
    const uint8_t* in = safeContents.data();
    std::unique_ptr<STACK_OF(PKCS12_SAFEBAG), FreeBags> bags(reinterpret_cast<STACK_OF(PKCS12_SAFEBAG)*>(
        ASN1_item_d2i(nullptr, &in, static_cast<long>(safeContents.size()), ASN1_ITEM_rptr(PKCS12_SAFEBAGS))));
    OpenSSL::Check(bags != nullptr);
    std::vector<ByteVector> certificates;
    for (int index = 0; index < sk_PKCS12_SAFEBAG_num(bags.get()); ++index) {
        const PKCS12_SAFEBAG* bag = sk_PKCS12_SAFEBAG_value(bags.get(), index);
        EXPECT_EQ(PKCS12_SAFEBAG_get_nid(bag), NID_certBag);
        EXPECT_EQ(PKCS12_SAFEBAG_get0_attrs(bag), nullptr);
        const auto certificate = OpenSSL::Own(PKCS12_SAFEBAG_get1_cert(bag));
        certificates.push_back(DER(certificate.get()));
    }
    return certificates;
}

std::vector<ByteVector> ContentsOf(ICPCertificatesList* list)
{
    std::vector<ByteVector> certificates;
    Handle<ICPCertificate> certificate;
    for (uint32_t index = 0; list->Get(index, certificate.Out()) == Status::Ok; ++index) {
        certificates.push_back(Encoded(certificate));
    }
    return certificates;
}

/// A self-signed certificate of its own key.
ByteVector NewCertificate(const std::string& commonName)
{
    const auto key = NewECKey();
    CertificateSpecification specification;
    specification.subject = {{"CN", commonName}};
    return DER(MakeCertificate(specification, key.get(), key.get()).get());
}

} // namespace

TEST(CertificatesList, EncodesCertificateBagsInOrderAsOpenSSLReadsThem)
{
    const ByteVector first = NewCertificate("First");
    const ByteVector second = NewCertificate("Second");
    const auto list = Create<ICPCertificatesList>(EntityType::CPCertificatesList);
    ASSERT_EQ(list->Add(Decoded<ICPCertificate>(EntityType::CPCertificate, first)), Status::Ok);
    ASSERT_EQ(list->AddEncoded(In(ToBytes(PEM(second, "CERTIFICATE")))), Status::Ok);
    ASSERT_EQ(list->AddEncoded(In(first)), Status::Ok);

    const ByteVector encoding = Encoded(list);
    EXPECT_THAT(CertificatesOf(encoding), testing::ElementsAre(first, second, first));
    const auto copy = Decoded<ICPCertificatesList>(EntityType::CPCertificatesList, encoding);
    EXPECT_THAT(ContentsOf(copy), testing::ElementsAre(first, second, first));
    Handle<IZARNSerializableEntity> clone;
    ASSERT_EQ(list->Clone(clone.Out()), Status::Ok);
    EXPECT_EQ(Encoded(clone), encoding);

    Handle<ICPCertificate> certificate;
    EXPECT_EQ(list->Get(3, certificate.Out()), Status::EndOfList);
    EXPECT_EQ(list->GetAt(3, certificate.Out()), Status::EndOfList);
    ASSERT_EQ(list->GetAt(1, certificate.Out()), Status::Ok);
    EXPECT_EQ(Encoded(certificate), second);
    EXPECT_EQ(list->Get(0, nullptr), Status::WrongParameter);

    ASSERT_EQ(list->Clear(), Status::Ok);
    EXPECT_EQ(list->Get(0, certificate.Out()), Status::EndOfList);
    Blob blob;
    EXPECT_EQ(list->Encode(blob.Out()), Status::OutOfMemory) << "an empty list has no encoding";
    EXPECT_EQ(list->Clone(clone.Out()), Status::OutOfMemory);
}

TEST(CertificatesList, RefusesWhatIsNoCertificate)
{
    const auto list = Create<ICPCertificatesList>(EntityType::CPCertificatesList);
    EXPECT_EQ(list->Add(nullptr), Status::WrongParameter);
    EXPECT_EQ(list->Add(Create<ICPCertificate>(EntityType::CPCertificate)), Status::WrongParameter);
    EXPECT_EQ(list->AddEncoded(nullptr), Status::WrongParameter);
    EXPECT_EQ(list->AddEncoded(In(ToBytes("garbage"))), Status::WrongFormat);
    Handle<ICPCertificate> certificate;
    EXPECT_EQ(list->Get(0, certificate.Out()), Status::EndOfList);

    const ByteVector first = NewCertificate("First");
    const ByteVector second = NewCertificate("Second");
    ASSERT_EQ(list->AddEncoded(In(first)), Status::Ok);
    ASSERT_EQ(list->AddEncoded(In(second)), Status::Ok);
    const ByteVector encoding = Encoded(list);
    EXPECT_NE(list->Decode(In(ToBytes(PEM(encoding, "PKCS12")))), Status::Ok) << "the list itself is DER only";

    // The end of the first bag's type, 1.2.840.113549.1.12.10.1.3, made PKCS12.BagSet.KeyBag.
    ByteVector keyBag = encoding;
    const uint8_t certificateBag[] = {0x0C, 0x0A, 0x01, 0x03};
    const auto bagType =
        std::search(keyBag.begin(), keyBag.end(), std::begin(certificateBag), std::end(certificateBag));
    ASSERT_NE(bagType, keyBag.end());
    bagType[3] = 0x01;
    ASSERT_EQ(list->AddEncoded(In(first)), Status::Ok);
    EXPECT_EQ(list->Decode(In(keyBag)), Status::WrongFormat);
    EXPECT_EQ(list->Get(0, certificate.Out()), Status::EndOfList) << "emptied";

    // A malformed certificate in the second bag keeps the first.
    ByteVector broken = encoding;
    const auto secondCertificate = std::search(broken.begin(), broken.end(), second.begin(), second.end());
    ASSERT_NE(secondCertificate, broken.end());
    *secondCertificate = 0x04;
    EXPECT_EQ(list->Decode(In(broken)), Status::TransformationFailed);
    EXPECT_THAT(ContentsOf(list), testing::ElementsAre(first));
}
