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

} // namespace TestPKI
