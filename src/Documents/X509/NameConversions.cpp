/*
 * Converts between the texts of X509CertificateParameters and X.509 distinguished names. Reading
 * from a certificate or a request goes through NamesFromDN, which fills the texts and keeps the DN
 * in readFrom with a snapshot of them. DNFromNames compares that snapshot with the present texts
 * to choose between the kept DN and a new one.
 */
#include "Documents/X509/NameConversions.h"

#include "Certificates/X509/X509Keys.h"
#include "Provider/Boundary.h"

#include <array>

using namespace ZARNBase;

namespace {

using Field = std::string X509CertificateParameters::*;

struct NameField {
    std::string_view attribute;
    Field field;
};

// Drives both the filling of the fields and the snapshot, so a field added here is read and
// compared alike. The DNS name and e-mail are not in it, so changing them does not make
// DNFromNames drop the kept DN.
constexpr std::array<NameField, 7> DNFields = {{
    {"X520.CommonName", &X509CertificateParameters::commonName},
    {"X520.SerialNumber", &X509CertificateParameters::serialNumber},
    {"X520.Country", &X509CertificateParameters::country},
    {"X520.State", &X509CertificateParameters::state},
    {"X520.Locality", &X509CertificateParameters::locality},
    {"X520.Organization", &X509CertificateParameters::organization},
    {"X520.OrganizationalUnit", &X509CertificateParameters::organizationalUnit},
}};

void TakeFirst(std::string& field, const std::vector<std::string>& values)
{
    if (!values.empty()) field = values.front();
}

std::vector<std::string> DNTexts(const X509CertificateParameters& names)
{
    std::vector<std::string> texts;
    texts.reserve(DNFields.size());
    for (const auto& [attribute, field] : DNFields) texts.push_back(names.*field);
    return texts;
}

} // namespace

bool NamesFromDN(X509CertificateParameters& names, const X509DN& name) noexcept
{
    return Guarded(false, [&] {
        for (const auto& [attribute, field] : DNFields) TakeFirst(names.*field, name.GetAttribute(attribute));
        // Callers that fill these two must do so after this call, or their values would be lost.
        names.dns.clear();
        names.email.clear();
        // Must follow the loop, because the snapshot has to hold the texts as filled.
        names.readFrom = X509CertificateParameters::ReadName{name, DNTexts(names)};
        return true;
    });
}

bool NamesFromCertificate(X509CertificateParameters& names, const X509Certificate& certificate, NamesOf whose) noexcept
{
    if (whose == NamesOf::Issuer) return NamesFromDN(names, certificate.IssuerDN());
    if (!NamesFromDN(names, certificate.SubjectDN())) return false;
    return Guarded(false, [&] {
        TakeFirst(names.dns, certificate.SubjectInfo(X509Key::DNS));
        TakeFirst(names.email, certificate.SubjectInfo(X509Key::EMail));
        return true;
    });
}

bool NamesFromRequest(X509CertificateParameters& names, const PKCS10Request& request) noexcept
{
    if (!NamesFromDN(names, request.SubjectDN())) return false;
    return Guarded(false, [&] {
        for (const auto& [type, value] : request.SubjectAlternativeName().Contents()) {
            if (type == X509Key::DNS) names.dns = value;
            if (type == X509Key::EMail) names.email = value;
        }
        return true;
    });
}

X509DN DNFromNames(const X509CertificateParameters* names)
{
    // Giving back the kept DN preserves attributes that have no field here. If the common name was
    // read as "A" and is now "B", the snapshots differ and the name is built from the texts.
    if (names && names->readFrom && names->readFrom->texts == DNTexts(*names)) return names->readFrom->name;
    X509DN name;
    // MakeNames fills both names, but only the DN is returned.
    ASN1AlternativeName alternativeName;
    if (names) names->MakeNames(name, alternativeName);
    return name;
}
