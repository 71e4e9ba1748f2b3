#pragma once

#include "Certificates/X509/X509Certificate.h"
#include "Provider/Entity.h"

#include <ZARN/ICPCertificatesList.h>

#include <list>

/// The certificates of a list entity, in order; other entities read them through Held<CertificateList>.
using CertificateList = std::list<ZARNBase::X509Certificate>;

class CPCertificatesList final : public SerializableEntity<ICPCertificatesList, EntityType::CPCertificatesList>,
                                 public Holder<CertificateList> {
public:
    StatusCode ZARN_CALL Encode(HostBlob* out) override;
    StatusCode ZARN_CALL Decode(const HostBlob* in) override;
    StatusCode ZARN_CALL Clear() override;
    StatusCode ZARN_CALL Add(ICPCertificate* certificate) override;
    StatusCode ZARN_CALL AddEncoded(const HostBlob* certificate) override;
    StatusCode ZARN_CALL Get(uint32_t index, ICPCertificate** out) override;
    StatusCode ZARN_CALL GetAt(uint32_t index, ICPCertificate** out) override;

    /// Replaces the list by copies of the certificates, in their order, such as a chain that a store has built.
    /// False, with the list unchanged, if it fails.
    [[nodiscard]] bool AssignChain(std::span<const ZARNBase::X509Certificate* const> chain) noexcept;

    const CertificateList* HeldObject() const override { return &m_certificates; }

private:
    CertificateList m_certificates;
};

/// The element at the index. \throws SearchError "List element not found" past the last.
template <class Element>
const Element& ListElement(const std::list<Element>& list, size_t index)
{
    if (index >= list.size()) throw ZARNBase::SearchError("List element not found");
    return *std::next(list.begin(), static_cast<std::ptrdiff_t>(index));
}
