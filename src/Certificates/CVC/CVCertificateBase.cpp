#include "Certificates/CVC/CVCertificateBase.h"

#include "Common/ASN1/DEREncoder.h"

namespace ZARNBase {

SecureBuffer CVCertificateBase::Encode(uint32_t format) const
{
    SecureBuffer encoding = DEREncoder()
                                .BeginConstructed(CVCTags::CVCertificate, ASN1Class::Application)
                                .AddRawBytes(TBSData())
                                .AddObject(CVCTags::Signature, ASN1Class::Application, m_signature)
                                .EndConstructed()
                                .TakeContents();
    if (format == 1) throw std::invalid_argument("Can't PEM encode an CVC object");
    return encoding;
}

} // namespace ZARNBase
