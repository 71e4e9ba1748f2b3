#pragma once

#include "Certificates/SecurityInfo.h"
#include "Common/ASN1/ASN1Object.h"

#include <vector>

namespace ZARNBase {

/// SecurityInfos ::= SET OF SecurityInfo (BSI TR-03110-3, A.1.1), of the four kinds that SecurityInfo.h knows.
class TRSecurityInfos final : public ASN1Object {
public:
    TRSecurityInfos() = default;
    TRSecurityInfos(const TRSecurityInfos& other);
    TRSecurityInfos& operator=(const TRSecurityInfos& other);

    /// In the order in which they were read or added.
    const std::vector<std::unique_ptr<TRSecurityInfo>>& Infos() const { return m_infos; }
    void Add(std::unique_ptr<TRSecurityInfo> info) { m_infos.push_back(std::move(info)); }

    /// The infos of one kind, in order.
    template <class Info>
    std::vector<const Info*> InfosOf() const
    {
        std::vector<const Info*> infos;
        for (const auto& info : m_infos)
            if (const auto* typed = dynamic_cast<const Info*>(info.get())) infos.push_back(typed);
        return infos;
    }

    /// The contents of every info, in order: so the n-th value of "CA.Protocol" and the n-th of "CA.Version" belong
    /// to the n-th chip-authentication info.
    void ContentsTo(DataHolder& holder) const;

    /// The SET, its elements sorted as DER wants them.
    void Encode(DEREncoder& encoder) const override;
    /// Takes all the decoder's bytes as the SET, whose tag is not looked at; what follows it is not looked at either.
    /// \throws DecodingError "Unknown security info object - " and the dotted OID for an info of a protocol that none
    ///         of the four kinds has; what the info throws for a malformed one. The infos read before stay.
    void Decode(BERDecoder& decoder) override;

private:
    std::vector<std::unique_ptr<TRSecurityInfo>> m_infos;
};

} // namespace ZARNBase
