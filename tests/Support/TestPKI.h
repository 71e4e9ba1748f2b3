#pragma once

#include "Support/OpenSSL.h"

#include <optional>
#include <string>
#include <vector>

// Certificates and CRLs made by OpenSSL, with every field that a store looks at under the test's control.
namespace TestPKI {

/// Seconds since 1970.
using Seconds = int64_t;

inline constexpr Seconds Day = 24 * 60 * 60;
inline constexpr Seconds Year = 365 * Day;
/// 2020-01-01 00:00:00 UTC, where the tests' periods of validity begin.
inline constexpr Seconds Epoch = 1577836800;

/// A P-256 key pair.
OpenSSL::Ptr<EVP_PKEY> NewKey();

struct Attribute {
    std::string field{}; ///< As OpenSSL names it: "C", "O", "CN", "serialNumber".
    std::string value{};
    int type = V_ASN1_UTF8STRING;
};

using Name = std::vector<Attribute>;

struct CertificateSpec {
    Name subject{};
    Name issuer{};              ///< The subject's, if empty.
    EVP_PKEY* key = nullptr;    ///< The subject's.
    EVP_PKEY* signer = nullptr; ///< The key itself, if null.
    ByteVector serial = {0x01};
    Seconds notBefore = Epoch;
    Seconds notAfter = Epoch + 10 * Year;
    bool isCA = false;
    std::optional<long> pathLength{};
    std::optional<uint32_t> keyUsage{}; ///< KeyUsageBit values.
    std::optional<ByteVector> subjectKeyID{};
    std::optional<ByteVector> authorityKeyID{};
    std::vector<std::string> purposes{}; ///< Dotted OIDs of the extended key usage.
};

ByteVector MakeCertificate(const CertificateSpec& spec);

struct Revocation {
    ByteVector serial{};
    Seconds time = Epoch;
    std::optional<long> reason{};
    Name certificateIssuer{}; ///< For an entry of an indirect CRL: the CA of the certificate (RFC 5280, 5.3.3).
    std::optional<Seconds> invalidity{};           ///< An invalidityDate (RFC 5280, 5.3.2), if set.
    std::vector<std::string> criticalExtensions{}; ///< Dotted OIDs of extensions of the entry, each holding a NULL.
};

/// What an issuingDistributionPoint says of a CRL's scope (RFC 5280, 5.2.5); the defaults say nothing.
struct CRLScope {
    std::string distributionPoint{}; ///< A URI, if not empty.
    bool onlyUserCertificates = false;
    bool onlyCACertificates = false;
    std::optional<uint32_t> onlySomeReasons{}; ///< ReasonFlags bits as OpenSSL numbers them: 1 << reason code.
    bool indirect = false;
    bool onlyAttributeCertificates = false;
};

struct CRLSpec {
    Name issuer{};
    EVP_PKEY* signer = nullptr;
    Seconds thisUpdate = Epoch;
    Seconds nextUpdate = Epoch + 10 * Year;
    std::optional<ByteVector> authorityKeyID{};
    std::optional<long> number{};
    ByteVector longNumber{};           ///< Big-endian, for a number that a long may not hold; written in its place.
    std::vector<Revocation> revoked{}; ///< Written in this order.
    std::optional<long> deltaOf{};     ///< The number of the base CRL, for a delta CRL (RFC 5280, 5.2.4).
    std::optional<CRLScope> scope{};   ///< Written as a critical issuingDistributionPoint.
    Name issuerAltName{};              ///< A directory name as the CRL's issuerAltName, if not empty.
    /// Dotted OIDs of extensions that the CRL marks as critical, each holding a NULL: what a reader must know.
    std::vector<std::string> criticalExtensions{};
    /// The length of an OCTET STRING of zeros in a non-critical extension of a private OID, which readers pass over:
    /// for a CRL of any length. None if 0.
    size_t padding = 0;
};

ByteVector MakeCRL(const CRLSpec& spec);

/// Whether OpenSSL finds the signature of a DER certificate good under the key of another.
bool VerifiesUnder(ByteView certificate, ByteView issuer);

/// Twenty bytes of the tag.
ByteVector KeyID(uint8_t tag);

/// A CA's name, key and key identifier, with the certificate that vouches for them.
struct Authority {
    Name name;
    OpenSSL::Ptr<EVP_PKEY> key = NewKey();
    ByteVector keyID;
    ByteVector certificate;
};

/// A self-signed CA "C=UA, CN=<commonName>" that may sign certificates and CRLs; `spec` gives what differs.
Authority Root(const std::string& commonName, uint8_t keyTag, CertificateSpec spec = {});
/// The same under any name.
Authority NamedRoot(Name name, uint8_t keyTag, CertificateSpec spec = {});
/// Another self-signed certificate for the root's name, key and key identifier, as a CA issues on renewing its root;
/// `spec` gives its serial number and period of validity.
ByteVector Renewed(const Authority& root, CertificateSpec spec);
/// A certificate signed by the authority, naming it as its issuer by name and key identifier unless `spec` does.
ByteVector Issue(const Authority& issuer, CertificateSpec spec);
/// A CA "C=UA, CN=<commonName>" below the issuer.
Authority SubordinateCA(const Authority& issuer, const std::string& commonName, uint8_t keyTag,
                        CertificateSpec spec = {});
/// A document signer's certificate, "C=UA, CN=Document Signer" and valid from a day to three years after Epoch unless
/// `spec` says otherwise.
ByteVector Signer(const Authority& issuer, ByteVector serial = {0x42}, CertificateSpec spec = {});
/// A CRL of the authority, signed by it unless `spec` names another signer.
ByteVector CRLOf(const Authority& issuer, std::vector<Revocation> revoked, CRLSpec spec = {});

/// A self-signed CA that copies the root's name and key identifier over a key of its own: what a forger makes.
Authority Impostor(const Authority& root);

/// The link certificate by which the old root's key vouches for the new root's key, under the new root's name
/// (ICAO Doc 9303-12).
ByteVector LinkCertificate(const Authority& oldRoot, const Authority& newRoot);

/// A CA's key change: the old and the new root, and the link certificate by which the old key vouches for the new one
/// under the same name (ICAO Doc 9303-12).
struct Rollover {
    Authority oldRoot = Root("CSCA", 1);
    Authority newRoot = Root("CSCA", 2, {.serial = {0x02}});
    ByteVector link = LinkCertificate(oldRoot, newRoot);
    ByteVector signer = Signer(newRoot);
};

// Card-verifiable certificates (BSI TR-03110-3, appendix C), written field by field and signed by OpenSSL.

/// A brainpoolP256r1 key pair.
OpenSSL::Ptr<EVP_PKEY> NewCVKey();

/// A terminal-authentication scheme of ECDSA (BSI TR-03110-3, A.6.4): its OID, and the hash that OpenSSL signs with.
struct CVScheme {
    const char* oid;
    const char* hash;
};

inline constexpr CVScheme ECDSAWithSHA1{"0.4.0.127.0.7.2.2.2.2.1", "SHA1"};
inline constexpr CVScheme ECDSAWithSHA256{"0.4.0.127.0.7.2.2.2.2.3", "SHA256"};

/// The roles of the CHAT's two high bits; the low two are the access rights, 2 iris and 1 fingerprints.
namespace CVRole {
inline constexpr uint8_t CVCA = 0xC0;
inline constexpr uint8_t DomesticDV = 0x80;
inline constexpr uint8_t InspectionSystem = 0x00;
} // namespace CVRole

struct CVCertificateSpec {
    std::string authority{}; ///< The CAR: the issuer's holder reference.
    std::string holder{};    ///< The CHR.
    uint8_t chat = CVRole::CVCA | 3;
    EVP_PKEY* key = nullptr;                   ///< The subject's.
    CVScheme scheme = ECDSAWithSHA256;         ///< Of the subject's key, named in its 7F49.
    bool withDomain = false;                   ///< 81 to 87 of the curve beside the point 86.
    EVP_PKEY* signer = nullptr;                ///< The key itself, if null.
    CVScheme signerScheme = ECDSAWithSHA256;   ///< The one that the signature is made in.
    ByteVector effective = {2, 6, 0, 1, 0, 1}; ///< YYMMDD, a digit an octet: 2026-01-01.
    ByteVector expiration = {3, 0, 1, 2, 3, 1};
};

/// 7F21 { 7F4E { 5F29, 42, 7F49, 5F20, 7F4C, 5F25, 5F24 }, 5F37 r || s }.
ByteVector MakeCVCertificate(const CVCertificateSpec& spec);

/// An ECDSA signature by a key of NewCVKey's curve in the plain form of BSI TR-03111 (r || s, each of the order's
/// length), as CV certificates carry it.
ByteVector PlainSignature(EVP_PKEY* key, const CVScheme& scheme, ByteView message);

/// Whether OpenSSL finds the signature of a DER CV certificate good under a key and scheme.
bool CVVerifiesUnder(ByteView certificate, EVP_PKEY* key, const CVScheme& scheme);

/// 67 { 7F21 request, 42 outer authority reference, 5F37 r || s }: a request (DER) that the signer vouches for, its
/// outer signature made in the scheme over the request and the reference (BSI TR-03110-3, C.2).
ByteVector MakeCVAuthenticatedRequest(ByteView request, const std::string& outerAuthority, EVP_PKEY* signer,
                                      const CVScheme& scheme);

/// Whether OpenSSL finds the outer signature of a DER authenticated request good under a key and scheme.
bool CVAuthenticationVerifiesUnder(ByteView authenticated, EVP_PKEY* key, const CVScheme& scheme);

} // namespace TestPKI
