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
};

struct CRLSpec {
    Name issuer{};
    EVP_PKEY* signer = nullptr;
    Seconds thisUpdate = Epoch;
    Seconds nextUpdate = Epoch + 10 * Year;
    std::optional<ByteVector> authorityKeyID{};
    std::optional<long> number{};
    std::vector<Revocation> revoked{}; ///< Written in this order.
};

ByteVector MakeCRL(const CRLSpec& spec);

/// Whether OpenSSL finds the signature of a DER certificate good under the key of another.
bool VerifiesUnder(ByteView certificate, ByteView issuer);

} // namespace TestPKI
