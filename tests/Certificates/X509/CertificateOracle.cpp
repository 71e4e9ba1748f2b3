/*
 * Compares a decoded certificate field by field with what OpenSSL reads from the same bytes. Small
 * converters first bring OpenSSL's values into the form used here: times to seconds, key usage to
 * another byte order, and missing identifiers to empty text. The comparisons do not stop at the
 * first difference, so one run shows all fields that disagree.
 */
#include "Certificates/X509/CertificateOracle.h"

#include "Certificates/X509/NameOracle.h"
#include "Certificates/X509/X509Extension.h"
#include "Common/ASN1/OIDNames.h"

#include <gtest/gtest.h>
#include <openssl/x509v3.h>

using namespace ZARNBase;

namespace {

// Drops attributes whose OID has no "X520." name, because the names under test are compared by
// those attributes alone. The rest is still covered by the comparison of encoded names.
NameAttributes X520Attributes(const X509_NAME* name)
{
    NameAttributes attributes = OpenSSLAttributes(name);
    std::erase_if(attributes,
                  [](const auto& pair) { return OIDToString(OID(pair.first)).find("X520.") == std::string::npos; });
    return attributes;
}

std::string Hex(const ASN1_OCTET_STRING* string)
{
    // A missing extension comes as null and becomes empty text, which equals the hex of an empty
    // identifier.
    return string ? ToHex({ASN1_STRING_get0_data(string), static_cast<size_t>(ASN1_STRING_length(string))}) : "";
}

/// OpenSSL keeps the first octet of the bit string in the low byte.
KeyUsageBits OurKeyUsage(uint32_t openSSLUsage)
{
    // UINT32_MAX is OpenSSL's answer when there is no key usage extension. Otherwise the two low
    // bytes change places: 0x0006 becomes 0x0600, and 0x8000 becomes 0x0080.
    return openSSLUsage == UINT32_MAX ? 0 : (openSSLUsage & 0xFF) << 8 | (openSSLUsage >> 8 & 0xFF);
}

} // namespace

int64_t OpenSSLSeconds(const ASN1_TIME* time)
{
    ASN1_TIME* epoch = ASN1_TIME_set(nullptr, 0);
    int days = 0;
    int seconds = 0;
    const int diffed = ASN1_TIME_diff(&days, &seconds, epoch, time);
    // Freed before the check, so that a failing check does not leak it.
    ASN1_TIME_free(epoch);
    OpenSSL::Check(diffed);
    // Widened before multiplying, since 24856 days already exceed a 32-bit int when counted in
    // seconds.
    return int64_t{days} * 86400 + seconds;
}

void ExpectFieldsAsOpenSSLReadsThem(const X509Certificate& ours, const X509* theirs)
{
    // OpenSSL returns the encoded number, which is 2 for version 3.
    EXPECT_EQ(ours.Version(), static_cast<uint32_t>(X509_get_version(theirs) + 1));

    const auto serial = OpenSSL::Own(ASN1_INTEGER_to_BN(X509_get0_serialNumber(theirs), nullptr));
    EXPECT_EQ(ToHex(ours.SerialNumber()), ToHex(OpenSSL::BytesOf(serial.get())));

    // The names are written exactly as the certificate has them, and read alike.
    const X509_NAME* subject = X509_get_subject_name(theirs);
    const X509_NAME* issuer = X509_get_issuer_name(theirs);
    EXPECT_EQ(ToHex(EncodedName(ours.SubjectDN())), ToHex(OpenSSL::Encode(i2d_X509_NAME, subject)));
    EXPECT_EQ(ToHex(EncodedName(ours.IssuerDN())), ToHex(OpenSSL::Encode(i2d_X509_NAME, issuer)));
    EXPECT_EQ(AttributesOf(ours.SubjectDN()), X520Attributes(subject));
    EXPECT_EQ(AttributesOf(ours.IssuerDN()), X520Attributes(issuer));

    EXPECT_EQ(ours.StartTime().ToTime(), OpenSSLSeconds(X509_get0_notBefore(theirs)));
    EXPECT_EQ(ours.EndTime().ToTime(), OpenSSLSeconds(X509_get0_notAfter(theirs)));

    X509* mutableTheirs = const_cast<X509*>(theirs); // OpenSSL caches the extensions on first use.
    EXPECT_EQ(ours.KeyUsageConstraints(), OurKeyUsage(X509_get_key_usage(mutableTheirs)));
    const bool basicConstraints = X509_get_extension_flags(mutableTheirs) & EXFLAG_BCONS;
    const bool isCA = X509_get_extension_flags(mutableTheirs) & EXFLAG_CA;
    // Without the extension the list is empty, which differs from an extension that says "0".
    EXPECT_EQ(ours.SubjectInfo("X509.BasicConstraints.IsCA"),
              basicConstraints ? std::vector<std::string>{isCA ? "1" : "0"} : std::vector<std::string>{});
    const long pathLength = X509_get_pathlen(mutableTheirs);
    // A certificate that is no CA gives 0. For a CA, OpenSSL's negative length means that none is
    // stated.
    EXPECT_EQ(ours.PathLimit(), !isCA            ? 0
                                : pathLength < 0 ? X509Extension::BasicConstraints::NoPathLimit
                                                 : static_cast<uint32_t>(pathLength));
    EXPECT_EQ(ToHex(ours.SubjectKeyID()), Hex(X509_get0_subject_key_id(mutableTheirs)));
    EXPECT_EQ(ToHex(ours.AuthorityKeyID()), Hex(X509_get0_authority_key_id(mutableTheirs)));

    EXPECT_EQ(ToHex(ours.RawPublicKey()), ToHex(OpenSSL::Encode(i2d_X509_PUBKEY, X509_get_X509_PUBKEY(theirs))));
    // Just the decoding of the key is tested here; the result is dropped.
    EXPECT_NO_THROW(static_cast<void>(ours.SubjectPublicKey()));
    EXPECT_EQ(ToHex(ours.BEREncode()), ToHex(OpenSSL::Encode(i2d_X509, theirs)));
}
