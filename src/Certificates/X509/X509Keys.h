#pragma once

#include <string_view>

/// The keys under which certificates, CRLs and requests keep their fields in a DataHolder.
/// The attributes of a name go under the names of their OIDs, such as "X520.CommonName".
namespace ZARNBase::X509Key {

inline constexpr std::string_view Version = "X509.Certificate.Version";
inline constexpr std::string_view Serial = "X509.Certificate.Serial";
inline constexpr std::string_view Begin = "X509.Certificate.Begin";
inline constexpr std::string_view End = "X509.Certificate.End";
inline constexpr std::string_view UniqueID = "X509.Certificate.KeyID";
inline constexpr std::string_view PublicKey = "X509.Certificate.PublicKey";

inline constexpr std::string_view KeyUsage = "X509.KeyUsage";
inline constexpr std::string_view IsCA = "X509.BasicConstraints.IsCA";
inline constexpr std::string_view PathConstraint = "X509.BasicConstraints.PathConstraint";
inline constexpr std::string_view SubjectKeyID = "X509.SubjectKeyIdentifier";
inline constexpr std::string_view AuthorityKeyID = "X509.AuthorityKeyIdentifier";
inline constexpr std::string_view ExtendedKeyUsage = "X509.ExtendedKeyUsage";
inline constexpr std::string_view PrivateKeyNotBefore = "X509.PrivateKeyUsagePeriod.NotBefore";
inline constexpr std::string_view PrivateKeyNotAfter = "X509.PrivateKeyUsagePeriod.NotAfter";

inline constexpr std::string_view CRLBegin = "X509.CRL.Begin";
inline constexpr std::string_view CRLEnd = "X509.CRL.End";
inline constexpr std::string_view CRLNumber = "X509.CRLNumber";
inline constexpr std::string_view CRLReasonCode = "X509.CRLReasonCode";
// With an empty value, where the CRL or the entry has the extension.
inline constexpr std::string_view DeltaCRLIndicator = "X509.DeltaCRLIndicator";
inline constexpr std::string_view IssuingDistributionPoint = "X509.IssuingDistributionPoint";
inline constexpr std::string_view CertificateIssuer = "X509.CertificateIssuer";

inline constexpr std::string_view ChallengePassword = "PKCS9.ChallengePassword";

// The types of alternative names.
inline constexpr std::string_view EMail = "RFC822";
inline constexpr std::string_view DNS = "DNS";
inline constexpr std::string_view URI = "URI";
inline constexpr std::string_view IP = "IP";

} // namespace ZARNBase::X509Key
