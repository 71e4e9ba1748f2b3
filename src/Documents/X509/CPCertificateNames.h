#pragma once

#include "Documents/X509/NameFields.h"
#include "Provider/Entity.h"

#include <ZARN/ICPCertificateNames.h>

/// The names entity. Other entities read its names through Held<X509CertificateParameters>, and DNFromNames makes a
/// distinguished name of them.
class CPCertificateNames final : public Entity<ICPCertificateNames>,
                                 public Holder<ZARNBase::X509CertificateParameters> {
public:
    /// Without names, as IZARN::CreateEntity makes it.
    CPCertificateNames() = default;
    /// With a copy of the names.
    explicit CPCertificateNames(const ZARNBase::X509CertificateParameters& names);

    StatusCode ZARN_CALL GetCommonName(char* out) override;
    StatusCode ZARN_CALL SetCommonName(const char* name) override;
    StatusCode ZARN_CALL GetLocation(char* country, char* state, char* locality) override;
    StatusCode ZARN_CALL SetLocation(const char* country, const char* state, const char* locality) override;
    StatusCode ZARN_CALL GetSerialNumber(char* out) override;
    StatusCode ZARN_CALL SetSerialNumber(const char* serialNumber) override;
    StatusCode ZARN_CALL GetOrganization(char* organization, char* unit) override;
    StatusCode ZARN_CALL SetOrganization(const char* organization, const char* unit) override;
    StatusCode ZARN_CALL GetDNSName(char* out) override;
    StatusCode ZARN_CALL SetDNSName(const char* name) override;
    StatusCode ZARN_CALL GetEMail(char* out) override;
    StatusCode ZARN_CALL SetEMail(const char* address) override;
    StatusCode ZARN_CALL GetText(char* out) override;
    StatusCode ZARN_CALL GetHash(uint32_t* hash) override;
    StatusCode ZARN_CALL Clear() override;

    /// Null while the entity has no names.
    const ZARNBase::X509CertificateParameters* HeldObject() const override { return m_names.get(); }

private:
    struct Text {
        std::string ZARNBase::X509CertificateParameters::*field;
        size_t limit;
        char* out;
    };

    /// Empties every buffer given, then copies all or, if one is too long, none.
    StatusCode GetTexts(std::initializer_list<Text> texts) const;
    StatusCode SetTexts(std::initializer_list<NewNameText> texts);

    std::unique_ptr<ZARNBase::X509CertificateParameters> m_names;
};

/// A new names entity with a copy of the names, for the host to release. \return CreationFailed.
StatusCode HandOutNames(const ZARNBase::X509CertificateParameters& names, ICPCertificateNames** out) noexcept;
