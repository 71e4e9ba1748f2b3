#pragma once

#include "Documents/X509/NameFields.h"
#include "Provider/Entity.h"

#include <ZARN/ICPCertificateProperties.h>

/// The certificate properties entity. A certificate authority reads its properties through
/// Held<X509CertificateParameters>, and the serial number and completeness here.
class CPCertificateProperties final
    : public SerializableEntity<ICPCertificateProperties, EntityType::CPCertificateProperties>,
      public Holder<ZARNBase::X509CertificateParameters> {
public:
    /// Fresh properties, as Clear makes them. \throws what making them throws
    CPCertificateProperties();

    StatusCode ZARN_CALL Encode(HostBlob* out) override;
    StatusCode ZARN_CALL Decode(const HostBlob* in) override;
    StatusCode ZARN_CALL Clear() override;
    StatusCode ZARN_CALL SetCommonName(const char* name) override;
    StatusCode ZARN_CALL SetLocation(const char* country, const char* state, const char* locality) override;
    StatusCode ZARN_CALL SetDNSerialNumber(const char* serialNumber) override;
    StatusCode ZARN_CALL SetOrganization(const char* organization, const char* unit) override;
    StatusCode ZARN_CALL SetDNSName(const char* name) override;
    StatusCode ZARN_CALL SetEMail(const char* address) override;
    StatusCode ZARN_CALL SetSerialNumber(int32_t serialNumber) override;
    StatusCode ZARN_CALL SetValidity(const HostTime* notBefore, const HostTime* notAfter) override;
    StatusCode ZARN_CALL SetKeyUsage(uint32_t bits) override;
    StatusCode ZARN_CALL AddExtendedKeyUsage(const char* purpose) override;
    StatusCode ZARN_CALL SetCertificateType(uint32_t type) override;
    StatusCode ZARN_CALL SetPrivateKeyUsagePeriod(const HostTime* notBefore, const HostTime* notAfter) override;
    StatusCode ZARN_CALL ClearExtendedKeyUsage() override;
    StatusCode ZARN_CALL SetNames(ICPCertificateNames* names) override;

    /// Null only after a failed Clear.
    const ZARNBase::X509CertificateParameters* HeldObject() const override { return m_properties.get(); }
    /// For an authority that issues with them. Null only after a failed Clear.
    ZARNBase::X509CertificateParameters* Properties() { return m_properties.get(); }
    /// 0 while not set.
    int32_t SerialNumber() const { return m_serialNumber; }

    // What an authority requires before it issues.

    /// A common name, a country and an organization.
    bool HasNames() const;
    bool HasValidity() const;
    bool HasKeyUsage() const;
    /// All three, and a serial number.
    bool IsComplete() const;

private:
    /// Of the record as it is. \throws what the encoder throws.
    ZARNBase::SecureBuffer Encoding() const;
    StatusCode SetTexts(std::initializer_list<NewNameText> texts);
    void Reset();

    std::unique_ptr<ZARNBase::X509CertificateParameters> m_properties;
    int32_t m_serialNumber = 0;
};
