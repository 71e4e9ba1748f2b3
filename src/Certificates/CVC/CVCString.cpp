#include "Certificates/CVC/CVCString.h"

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"

#include <algorithm>

namespace ZARNBase {

namespace {

bool IsAllowed(char character)
{
    const auto octet = static_cast<uint8_t>(character);
    return (octet >= 0x20 && octet <= 0x7E) || octet >= 0xA0;
}

} // namespace

CVCString::CVCString(std::string_view text, uint32_t tag) : m_value(text), m_tag(tag)
{
    if (!std::ranges::all_of(m_value, IsAllowed)) throw std::invalid_argument("CVC string with illegal characters");
}

void CVCString::Encode(DEREncoder& encoder) const
{
    encoder.AddObject(m_tag, ASN1Class::Application, m_value);
}

void CVCString::Decode(BERDecoder& decoder)
{
    const BERObject object = decoder.NextObject();
    if (!object.Exists() || object.type != m_tag) throw DecodingError("Decoding type mismatch for CVC string");
    try {
        *this = CVCString(BERObjectToString(object), m_tag);
    } catch (const std::invalid_argument&) {
        throw DecodingError("Error while decoding CVC string");
    }
}

} // namespace ZARNBase
