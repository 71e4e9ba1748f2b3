/*
 * Collects the values for a new certificate or request, checks them and turns them into a subject
 * name and an alternative name. Check is a separate step, which neither the constructor nor
 * MakeNames takes.
 */
#include "Certificates/X509/X509CertificateParameters.h"

#include "Common/ASN1/OIDNames.h"
#include "Common/Runtime/Clock.h"
#include "Common/Runtime/Text.h"

namespace ZARNBase {

X509CertificateParameters::X509CertificateParameters(std::string_view names, uint32_t validitySeconds)
{
    // The clock is read once, so that the two times are exactly validitySeconds apart. The sum is
    // 64-bit; a validity of 0 makes them equal, which Check refuses.
    const int64_t now = SystemTimeSeconds();
    start = X509Time(now);
    end = X509Time(now + validitySeconds);
    if (names.empty()) return;

    const std::vector<std::string> parts = SplitOn(names, '/');
    if (parts.size() > 4) throw std::invalid_argument("X.509 certificate - too many names - " + std::string(names));
    // Parts are assigned by position: "Ann/US/Acme" sets three fields and leaves the unit empty,
    // and a fifth part throws above.
    std::string* const fields[] = {&commonName, &country, &organization, &organizationalUnit};
    for (size_t i = 0; i < parts.size(); ++i) *fields[i] = parts[i];
}

void X509CertificateParameters::AddExtendedKeyUsage(std::string_view name)
{
    extendedKeyUsage.push_back(StringToOID(name));
}

void X509CertificateParameters::Check() const
{
    if (commonName.empty() || country.empty()) throw EncodingError("X.509 certificate - name and country must be set");
    if (country.size() != 2) throw EncodingError("X.509 certificate - invalid country code - " + country);
    CheckValidity(start, end);
}

void CheckValidity(const X509Time& start, const X509Time& end)
{
    // Equal times are refused too.
    if (start.Compare(end) >= 0) throw EncodingError("X.509 certificate -  invalid time constraints");
}

void X509CertificateParameters::MakeNames(X509DN& name, ASN1AlternativeName& alternativeName) const
{
    const std::pair<std::string_view, const std::string*> attributes[] = {
        {"X520.CommonName", &commonName},
        {"X520.Country", &country},
        {"X520.State", &state},
        {"X520.Locality", &locality},
        {"X520.Organization", &organization},
        {"X520.OrganizationalUnit", &organizationalUnit},
        {"X520.SerialNumber", &serialNumber},
    };
    // Starting afresh also discards the encoding of a decoded name, which X509DN::Encode would
    // prefer to the attributes.
    name = X509DN();
    // AddAttribute ignores empty values, so unset fields leave no trace.
    for (const auto& [attribute, value] : attributes) name.AddAttribute(attribute, *value);
    alternativeName = ASN1AlternativeName(email, uri, dns, ip);
}

} // namespace ZARNBase
