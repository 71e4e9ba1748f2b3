#pragma once

#include "Certificates/X509/ASN1AlternativeName.h"
#include "Certificates/X509/X509DN.h"
#include "Certificates/X509/X509Time.h"
#include "Cryptography/PublicKey/KeyUsageBits.h"

#include <optional>

namespace ZARNBase {

/// The names and properties of a certificate or request to be made.
struct X509CertificateParameters {
    static constexpr uint32_t OneYear = 365 * 24 * 60 * 60;

    /// Valid from now on.
    /// \param names  Up to four, as "common name/country/organization/unit". \throws std::invalid_argument
    explicit X509CertificateParameters(std::string_view names = {}, uint32_t validitySeconds = OneYear);

    void SetKeyConstraints(KeyUsageBits bits) { keyConstraints = bits; }
    void ClearExtendedKeyUsage() { extendedKeyUsage.clear(); }
    /// \param name  An OID's name or dotted text. \throws SearchError
    void AddExtendedKeyUsage(std::string_view name);

    /// Whether there is a common name or a country.
    bool HasNames() const { return !commonName.empty() || !country.empty(); }
    /// \throws EncodingError unless there are a common name and a two-letter country, and the start is before the end.
    void Check() const;
    /// Replaces both.
    void MakeNames(X509DN& name, ASN1AlternativeName& alternativeName) const;

    std::string commonName;
    std::string country;
    std::string organization;
    std::string organizationalUnit;
    std::string locality;
    std::string state;
    std::string serialNumber; ///< The attribute of the name.
    std::string email;
    std::string uri;
    std::string ip;
    std::string dns;
    std::string challengePassword;

    X509Time start;
    X509Time end;
    X509Time usageStart; ///< Of the private key; either may be not set.
    X509Time usageEnd;

    bool isCA = false;
    uint32_t pathLimit = 0;
    KeyUsageBits keyConstraints = KeyUsageBit::NoConstraints;
    std::vector<OID> extendedKeyUsage;

    /// A decoded name that the texts above were read from, with the texts of its attributes as they were read: it has
    /// what they cannot hold (a second unit, other attributes, its string types), and stands for them while they are
    /// unchanged. MakeNames does not look at it.
    struct ReadName {
        X509DN name;
        std::vector<std::string> texts;
    };
    std::optional<ReadName> readFrom;
};

/// \throws EncodingError unless a certificate's validity ends after it begins, so that it is valid at some time.
void CheckValidity(const X509Time& start, const X509Time& end);

} // namespace ZARNBase
