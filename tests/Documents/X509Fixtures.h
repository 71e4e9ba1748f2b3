#pragma once

#include "Support/Host.h"
#include "Support/OpenSSL.h"

#include <optional>
#include <string>
#include <vector>

// Certificates, CRLs and requests made by OpenSSL, the tests' oracle, and what OpenSSL reads in them.

namespace Fixture {

/// Brainpool or NIST curves and RSA, as the certificates of travel documents use them.
OpenSSL::Ptr<EVP_PKEY> NewECKey(const char* curve = "P-256");
OpenSSL::Ptr<EVP_PKEY> NewRSAKey(size_t bits = 2048);

/// 2024-03-07 09:05:00 UTC and one year later.
inline constexpr int64_t Start = 1709802300;
inline constexpr int64_t End = Start + 365 * 86400;

struct NameEntry {
    std::string field; ///< Such as "CN" or "serialNumber".
    std::string value;
    int type = MBSTRING_UTF8; ///< A V_ASN1_ string type writes the bytes as they are, without OpenSSL's limits.
};

OpenSSL::Ptr<X509_NAME> MakeName(const std::vector<NameEntry>& entries);

/// An extension as in OpenSSL's configuration files, such as {NID_basic_constraints, "critical,CA:TRUE"}.
struct Extension {
    int nid;
    std::string value;
};

struct CertificateSpecification {
    std::vector<NameEntry> subject = {{"CN", "Test CA"}, {"C", "UA"}};
    ByteVector serial = {0x01, 0xA2};
    int64_t notBefore = Start;
    int64_t notAfter = End;
    std::vector<Extension> extensions;
    /// Of the private key usage period; 0 for an absent end, both 0 for no extension.
    int64_t usageNotBefore = 0;
    int64_t usageNotAfter = 0;
};

/// \param issuer  Null for a self-signed certificate.
OpenSSL::Ptr<X509> MakeCertificate(const CertificateSpecification& specification, EVP_PKEY* subjectKey,
                                   EVP_PKEY* issuerKey, X509* issuer = nullptr);

/// A self-signed CA: basic constraints, key usage for certificates and CRLs, subject key identifier.
struct Authority {
    explicit Authority(const std::string& commonName, OpenSSL::Ptr<EVP_PKEY> authorityKey = NewECKey());

    OpenSSL::Ptr<EVP_PKEY> key;
    OpenSSL::Ptr<X509> certificate;
    ByteVector der;
};

struct Revocation {
    ByteVector serial;
    int64_t date;
    std::optional<long> reason; ///< Written even when it is 0, or one that RFC 5280 leaves undefined.
};

struct CRLSpecification {
    int64_t thisUpdate = Start;
    int64_t nextUpdate = Start + 7 * 86400;
    std::optional<long> number = 5;
    bool authorityKeyID = true;
    std::vector<Revocation> revoked;
};

OpenSSL::Ptr<X509_CRL> MakeCRL(const CRLSpecification& specification, const Authority& issuer);

OpenSSL::Ptr<X509_REQ> MakeRequest(const std::vector<NameEntry>& subject, const std::vector<Extension>& extensions,
                                   EVP_PKEY* key);

ByteVector DER(X509* certificate);
ByteVector DER(X509_CRL* crl);
ByteVector DER(X509_REQ* request);
std::string PEM(ByteView der, const std::string& label);

/// The UTC fields of an ASN1_TIME, in the host's record.
HostTime TimeOf(const ASN1_TIME* time);
/// The host's record of a count of seconds since 1970, with the day of the week left at 0.
HostTime TimeAt(int64_t seconds);

/// The KeyUsageBit values of a certificate's key usage; 0 without the extension.
uint32_t KeyUsageOf(X509* certificate);

/// The bytes of an ASN1_INTEGER's magnitude, without zeros in front.
ByteVector MagnitudeOf(const ASN1_INTEGER* integer);

/// The first value of a name's attribute as the library holds it: the bytes of a string of one-byte characters, the
/// UTF-8 of a UTF8String or BMPString; nothing if the name lacks it.
std::optional<std::string> AttributeOf(const X509_NAME* name, int nid);

} // namespace Fixture

namespace Fixture {

struct FreeElements {
    void operator()(STACK_OF(ASN1_TYPE) * elements) const { sk_ASN1_TYPE_pop_free(elements, ASN1_TYPE_free); }
};

/// The elements of a SEQUENCE, as OpenSSL reads them.
using Elements = std::unique_ptr<STACK_OF(ASN1_TYPE), FreeElements>;
Elements ElementsOf(ByteView sequence);
ByteVector DER(const Elements& elements);
/// The whole encoding of an element that is a SEQUENCE.
ByteVector SequenceAt(const Elements& elements, int index);
/// The unsigned value of an INTEGER element.
uint64_t IntegerAt(const Elements& elements, int index);
/// The SEQUENCE with the element at `index` replaced by these bytes, which need not be DER.
ByteVector WithElement(ByteView sequence, int index, ByteView replacement);

} // namespace Fixture
