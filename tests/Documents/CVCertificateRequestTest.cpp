/*
 * Builds a certificate request, its signer's certificate and an authenticated request from raw
 * TLV, signs them with OpenSSL, and checks that the entities decode, verify and re-encode them.
 * The two tests share one set of objects, made on first use, because the keys are generated at run
 * time and signatures fit only the keys of the same set. Each test goes from valid input to
 * altered, truncated, null or empty input, and expects a distinct status for each kind of failure.
 */
#include "Support/DerBuilder.h"
#include "Support/Host.h"
#include "Support/OpenSSL.h"
#include "Support/TestPKI.h"

#include <gmock/gmock.h>
#include <openssl/core_names.h>

namespace {

/// A brainpoolP256r1 key of OpenSSL's, which signs as BSI TR-03111 asks: SHA-256, plain r || s.
class OpenSSLSigner {
public:
    OpenSSLSigner() : m_key(OpenSSL::Own(EVP_EC_gen("brainpoolP256r1"))) {}

    /// 7F49 { 06 ECDSA/EMSA1BSI(SHA-256), 86 point }, leaving the domain to the scheme.
    ByteVector PublicKey() const
    {
        // An uncompressed P-256 point takes 65 bytes, 04 and then 32 each for x and y, so the 86
        // element begins with 86 41.
        ByteVector point(65);
        size_t length = 0;
        OpenSSL::Check(
            EVP_PKEY_get_octet_string_param(m_key.get(), OSSL_PKEY_PARAM_PUB_KEY, point.data(), point.size(), &length));
        return Tlv("7F49", Join({FromHex("060A04007F00070202020203"), Tlv("86", point)}));
    }

    ByteVector Sign(ByteView message) const
    {
        return TestPKI::PlainSignature(m_key.get(), TestPKI::ECDSAWithSHA256, message);
    }

private:
    OpenSSL::Ptr<EVP_PKEY> m_key;
};

// The two signers are members, so their keys exist before the constructor body signs with them,
// and stay available to the tests that build further certificates.
struct Objects {
    OpenSSLSigner holder, outerSigner;
    ByteVector request, signerCertificate, authenticated;

    Objects()
    {
        // The body keeps its 7F4E tag and length when it is signed: the signature covers the whole
        // element, not just its contents.
        const ByteVector body =
            Tlv("7F4E", Join({FromHex("5F290100"), holder.PublicKey(), Tlv("5F20", ToBytes("ZZTESTIS00002"))}));
        request = Tlv("7F21", Join({body, Tlv("5F37", holder.Sign(body))}));

        const ByteVector signerBody =
            Tlv("7F4E", Join({FromHex("5F290100"), Tlv("42", ToBytes("ZZTESTDV00001")), outerSigner.PublicKey(),
                              Tlv("5F20", ToBytes("ZZTESTIS00001")),
                              FromHex("7F4C0E060904007F000703010201530101 5F2506020600030001 5F2406030300010201")}));
        // The signature is 64 bytes of 0x11, the length of r || s here, and no key made it.
        // Verifying the outer signature uses the key of this certificate and does not ask who
        // issued it.
        signerCertificate = Tlv("7F21", Join({signerBody, Tlv("5F37", ByteVector(64, 0x11))}));

        // The outer signature covers the request followed by the authority reference, without the
        // tag and length of the enclosing 67.
        const ByteVector outerBody = Join({request, Tlv("42", ToBytes("ZZTESTIS00001"))});
        authenticated = Tlv("67", Join({outerBody, Tlv("5F37", outerSigner.Sign(outerBody))}));
    }
};

const Objects& Made()
{
    static const Objects objects;
    return objects;
}

} // namespace

TEST(CVCertificateRequest, VerifiesTheSignatureOfItsOwnKey)
{
    auto request = Decoded<ICVCertificateRequest>(EntityType::CVCertificateRequest, Made().request);
    EXPECT_EQ(request->GetType(), 274u);
    EXPECT_EQ(request->Verify(), Status::Ok);
    EXPECT_EQ(Encoded(request), Made().request);
    // A holder reference has at most 16 characters, and one more byte holds the terminator.
    char holder[17];
    ASSERT_EQ(request->GetHolderReference(holder), Status::Ok);
    EXPECT_STREQ(holder, "ZZTESTIS00002");
    char name[257];
    int32_t bits = 0;
    Blob key;
    ASSERT_EQ(request->GetPublicKey(name, nullptr, &bits, key.Out()), Status::Ok);
    EXPECT_STREQ(name, "ECDSA");
    EXPECT_EQ(bits, 256);
    EXPECT_NE(ToHex(Made().request).find("8641" + key.Hex()), std::string::npos);
    EXPECT_EQ(request->GetPublicKey(nullptr, nullptr, nullptr, nullptr), Status::WrongParameter);

    ByteVector altered = Made().request;
    // The seventh byte from the end lies in s, the last 32 bytes of the signature, so the
    // structure still decodes and only Verify can notice.
    altered[altered.size() - 7] ^= 0x04;
    auto forged = Decoded<ICVCertificateRequest>(EntityType::CVCertificateRequest, altered);
    EXPECT_EQ(forged->Verify(), Status::WrongSignature);

    // A request begins with 7F21 and this object with 67. The failed Decode also drops the request
    // held before, hence WrongState from the next two calls.
    EXPECT_EQ(request->Decode(In(Made().authenticated)), Status::WrongFormat);
    EXPECT_EQ(request->Verify(), Status::WrongState);
    EXPECT_EQ(request->GetHolderReference(holder), Status::WrongState);
}

TEST(CVCertificateSignedRequest, VerifiesTheOuterSignatureWithTheSignersCertificate)
{
    auto authenticated =
        Decoded<ICVCertificateSignedRequest>(EntityType::CVCertificateSignedRequest, Made().authenticated);
    EXPECT_EQ(authenticated->GetType(), 276u);
    EXPECT_EQ(Encoded(authenticated), Made().authenticated);
    auto signer = Decoded<ICVCertificate>(EntityType::CVCertificate, Made().signerCertificate);
    EXPECT_EQ(authenticated->Verify(signer), Status::Ok);
    char reference[17];
    ASSERT_EQ(authenticated->GetAuthorityReference(reference), Status::Ok);
    EXPECT_STREQ(reference, "ZZTESTIS00001");

    // The inner request's signer is not the outer one.
    auto other = Decoded<ICVCertificate>(
        EntityType::CVCertificate,
        FromHex(
            // The request's holder key in a certificate: its signature does not matter here.
            ToHex(Tlv("7F21", Join({Tlv("7F4E", Join({FromHex("5F290100"), Tlv("42", ToBytes("ZZTESTDV00001")),
                                                      Made().holder.PublicKey(), Tlv("5F20", ToBytes("ZZTESTIS00002")),
                                                      FromHex("7F4C0E060904007F000703010201530101 5F2506020600030001 "
                                                              "5F2406030300010201")})),
                                    Tlv("5F37", ByteVector(64, 0x11))})))));
    // This certificate also names another holder than the authority reference does, yet the answer
    // is WrongSignature.
    EXPECT_EQ(authenticated->Verify(other), Status::WrongSignature);
    EXPECT_EQ(authenticated->Verify(nullptr), Status::WrongParameter);
    EXPECT_EQ(authenticated->Verify(Create<ICVCertificate>(EntityType::CVCertificate)), Status::WrongState);

    Blob inner;
    ASSERT_EQ(authenticated->GetRequestEncoded(inner.Out()), Status::Ok);
    EXPECT_EQ(inner.Bytes(), Made().request);
    Handle<ICVCertificateRequest> request;
    ASSERT_EQ(authenticated->GetRequest(request.Out()), Status::Ok);
    EXPECT_EQ(Encoded(request), Made().request);
    // The inner request verifies without a signer, since it carries the key that it is signed
    // with.
    EXPECT_EQ(request->Verify(), Status::Ok);

    auto empty = Create<ICVCertificateSignedRequest>(EntityType::CVCertificateSignedRequest);
    EXPECT_EQ(empty->Verify(signer), Status::WrongState);
    EXPECT_EQ(empty->GetRequest(request.Out()), Status::WrongState);
    EXPECT_EQ(empty->Decode(In(Made().request)), Status::WrongFormat);
    // Every proper prefix must be refused, from one byte up to all but the last, so no length
    // field may lead the decoder past the end of its input.
    for (size_t length = 1; length < Made().authenticated.size(); ++length) {
        const ByteVector cut(Made().authenticated.begin(),
                             Made().authenticated.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(empty->Decode(In(cut)), Status::WrongFormat) << length;
    }
}
