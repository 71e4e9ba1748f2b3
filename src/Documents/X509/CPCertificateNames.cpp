/*
 * Keeps the name texts of a certificate behind the host's interface. Most setters and getters are
 * short lists of field, limit and text or buffer that go to SetTexts and GetTexts, where the
 * checks are; GetText and GetHash read the record directly. The record lives on the heap, and a
 * null m_names means that there are no names: reads and writes then answer WrongState until Clear
 * makes an empty record.
 */
#include "Documents/X509/CPCertificateNames.h"

#include "Cryptography/Hash/CRC32.h"
#include "Documents/X509/NameFields.h"
#include "Documents/X509/TextArguments.h"

using namespace ZARNBase;
using Names = X509CertificateParameters;

namespace {

// Limit for the joined line of GetText; single fields have their own in NameLimit.
constexpr size_t MaxTextLength = 1024;

} // namespace

CPCertificateNames::CPCertificateNames(const Names& names) : m_names(std::make_unique<Names>(names)) {}

StatusCode CPCertificateNames::GetCommonName(char* out)
{
    return GetTexts({{&Names::commonName, NameLimit::CommonName, out}});
}

StatusCode CPCertificateNames::SetCommonName(const char* name)
{
    return SetTexts({{&Names::commonName, 0, NameLimit::CommonName, name}});
}

StatusCode CPCertificateNames::GetLocation(char* country, char* state, char* locality)
{
    return GetTexts({{&Names::country, NameLimit::Country, country},
                     {&Names::state, NameLimit::State, state},
                     {&Names::locality, NameLimit::Locality, locality}});
}

StatusCode CPCertificateNames::SetLocation(const char* country, const char* state, const char* locality)
{
    return SetTexts({{&Names::country, 0, NameLimit::Country, country},
                     {&Names::state, 0, NameLimit::State, state},
                     {&Names::locality, 0, NameLimit::Locality, locality}});
}

StatusCode CPCertificateNames::GetSerialNumber(char* out)
{
    return GetTexts({{&Names::serialNumber, NameLimit::SerialNumber, out}});
}

StatusCode CPCertificateNames::SetSerialNumber(const char* serialNumber)
{
    return SetTexts({{&Names::serialNumber, 0, NameLimit::SerialNumber, serialNumber}});
}

StatusCode CPCertificateNames::GetOrganization(char* organization, char* unit)
{
    return GetTexts({{&Names::organization, NameLimit::Organization, organization},
                     {&Names::organizationalUnit, NameLimit::OrganizationalUnit, unit}});
}

StatusCode CPCertificateNames::SetOrganization(const char* organization, const char* unit)
{
    return SetTexts({{&Names::organization, 0, NameLimit::Organization, organization},
                     {&Names::organizationalUnit, 0, NameLimit::OrganizationalUnit, unit}});
}

StatusCode CPCertificateNames::GetDNSName(char* out)
{
    return GetTexts({{&Names::dns, NameLimit::DNSName, out}});
}

StatusCode CPCertificateNames::SetDNSName(const char* name)
{
    return SetTexts({{&Names::dns, 0, NameLimit::DNSName, name}});
}

StatusCode CPCertificateNames::GetEMail(char* out)
{
    return GetTexts({{&Names::email, NameLimit::EMail, out}});
}

StatusCode CPCertificateNames::SetEMail(const char* address)
{
    return SetTexts({{&Names::email, 0, NameLimit::EMail, address}});
}

// Joins the fields that are not empty: common name "Ann" and country "DE" alone give "CN=Ann,
// C=DE". The DNS name and the e-mail address are not part of it.
StatusCode CPCertificateNames::GetText(char* out)
{
    // Comes before the checks, so that the host finds an empty text after a WrongState too.
    if (out) *out = '\0';
    if (!m_names) return Status::WrongState;
    if (!out) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        // The pairs refer to the record's strings and copy nothing; the record outlives them.
        const std::pair<std::string_view, const std::string&> parts[] = {
            {"CN=", m_names->commonName},
            {"Serial=", m_names->serialNumber},
            {"C=", m_names->country},
            {"S=", m_names->state},
            {"L=", m_names->locality},
            {"O=", m_names->organization},
            {"OU=", m_names->organizationalUnit},
        };
        std::string text;
        for (const auto& [key, value] : parts) {
            if (value.empty()) continue;
            // Asks for text so far, not for the position, so a skipped field leaves no stray
            // separator.
            if (!text.empty()) text += ", ";
            text.append(key).append(value);
        }
        return CopyTextUpTo(text, MaxTextLength, out);
    });
}

// Success is 1 and a failed computation 0, not a Status code. The digest's first byte becomes the
// highest: bytes 12 34 56 78 give 0x12345678.
StatusCode CPCertificateNames::GetHash(uint32_t* hash)
{
    constexpr StatusCode Computed = 1;
    constexpr StatusCode Failed = 0;
    if (!m_names) return Status::WrongState;
    if (!hash) return Status::WrongParameter;
    return Guarded(Failed, [&] {
        CRC32 crc;
        // The order is part of the result: another order, or one more field, would change the
        // hashes that hosts get.
        for (const std::string* field : {&m_names->commonName, &m_names->country, &m_names->state, &m_names->locality,
                                         &m_names->organization, &m_names->organizationalUnit}) {
            crc.Update(AsBytes(*field));
        }
        *hash = LoadBigEndian<uint32_t>(crc.Final().data());
        return Computed;
    });
}

StatusCode CPCertificateNames::Clear()
{
    // Released first, so a failed allocation leaves the entity without names rather than with the
    // old ones.
    m_names.reset();
    return Guarded(Status::CreationFailed, [&] {
        m_names = std::make_unique<Names>();
        return Status::Ok;
    });
}

StatusCode CPCertificateNames::GetTexts(std::initializer_list<Text> texts) const
{
    for (const Text& text : texts) {
        if (text.out) *text.out = '\0';
    }
    if (!m_names) return Status::WrongState;
    // Single null buffers are allowed: GetLocation with a country buffer alone works, but with
    // three nulls it is refused.
    if (std::ranges::none_of(texts, [](const Text& text) { return text.out != nullptr; })) {
        return Status::WrongParameter;
    }
    // A loop of its own, so that nothing is copied before all fields have passed. A field whose
    // buffer is null is checked too, and one of exactly the limit passes.
    for (const Text& text : texts) {
        if (((*m_names).*text.field).size() > text.limit) return Status::FieldTooLong;
    }
    for (const Text& text : texts) {
        if (text.out) CopyText((*m_names).*text.field, text.out);
    }
    return Status::Ok;
}

StatusCode CPCertificateNames::SetTexts(std::initializer_list<NewNameText> texts)
{
    if (!m_names) return Status::WrongState;
    return StoreNameTexts(*m_names, texts, Status::FieldTooLong, Status::WrongParameter);
}

StatusCode HandOutNames(const Names& names, ICPCertificateNames** out) noexcept
{
    // Checked here because the next line dereferences the pointer.
    if (!out) return Status::WrongParameter;
    return HandOutEntity<CPCertificateNames>(*out, names);
}
