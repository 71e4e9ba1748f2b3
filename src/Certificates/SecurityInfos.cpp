/*
 * Keeps an owning list of security infos of mixed kinds and converts it to and from one SET.
 * Decoding looks at each element twice: once for the protocol, from which MakeTRSecurityInfo picks
 * the class, and once in full through that class.
 */
#include "Certificates/SecurityInfos.h"

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/Runtime/Exceptions.h"

namespace ZARNBase {

TRSecurityInfos::TRSecurityInfos(const TRSecurityInfos& other)
{
    *this = other;
}

TRSecurityInfos& TRSecurityInfos::operator=(const TRSecurityInfos& other)
{
    if (this == &other) return *this;
    // Cloned into a local list first, so an exception from Clone leaves the present infos
    // untouched.
    std::vector<std::unique_ptr<TRSecurityInfo>> copies;
    copies.reserve(other.m_infos.size());
    for (const auto& info : other.m_infos) copies.push_back(info->Clone());
    m_infos = std::move(copies);
    return *this;
}

void TRSecurityInfos::ContentsTo(DataHolder& holder) const
{
    // Pointers are used unchecked here, as in copying and encoding, so Add must not be given null.
    for (const auto& info : m_infos) info->ContentsTo(holder);
}

void TRSecurityInfos::Encode(DEREncoder& encoder) const
{
    encoder.BeginConstructed(ASN1Tag::Set);
    for (const auto& info : m_infos) encoder.AddRawBytes(info->Encode());
    encoder.EndConstructed();
}

void TRSecurityInfos::Decode(BERDecoder& decoder)
{
    m_infos.clear();
    SecureBuffer bytes;
    decoder.ReadRemainingBytes(bytes);
    BERDecoder outer(bytes);
    BERDecoder set = outer.BeginConstructed(ASN1Tag::Set);
    while (set.HasMoreItems()) {
        const BERObject element = set.NextObject();
        OID protocol;
        // A decoder of its own reads the protocol, leaving `element` whole for Decode below.
        BERDecoder(element).Decode(protocol);
        std::unique_ptr<TRSecurityInfo> info = MakeTRSecurityInfo(protocol);
        if (!info) throw DecodingError("Unknown security info object - " + protocol.AsString());
        info->Decode(element.encoding);
        m_infos.push_back(std::move(info));
    }
}

} // namespace ZARNBase
