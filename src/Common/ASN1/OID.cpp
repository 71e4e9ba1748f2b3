#include "Common/ASN1/OID.h"

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/Runtime/Text.h"

#include <limits>

namespace ZARNBase {
namespace {

constexpr uint32_t Saturated = std::numeric_limits<uint32_t>::max();

/// X.690, 8.19.2: seven bits a byte, high-order group first; 0x80 marks each byte that another follows.
void AppendSubidentifier(SecureBuffer& content, uint64_t value)
{
    int shift = 63;
    while (shift > 0 && (value >> shift) == 0) shift -= 7;
    for (; shift > 0; shift -= 7) content.Append(static_cast<uint8_t>(0x80 | (value >> shift & 0x7F)));
    content.Append(static_cast<uint8_t>(value & 0x7F));
}

/// An arc of more than 32 bits saturates, so that it cannot wrap round into the arc of a known OID.
std::vector<uint32_t> ArcsOf(ByteSpan content)
{
    if (content.size() < 2 && !(content.size() == 1 && content[0] == 0))
        throw BERDecodingError("OID encoding is too short");

    const auto arc = [](uint64_t value) { return static_cast<uint32_t>(std::min<uint64_t>(value, Saturated)); };
    std::vector<uint32_t> arcs;
    while (!content.empty()) {
        // X.690, 8.19.2: the leading byte of a subidentifier is never 0x80.
        if (content[0] == 0x80) throw BERDecodingError("OID subidentifier is padded");
        uint64_t value = 0;
        uint8_t byte = 0x80;
        while (!content.empty() && (byte & 0x80) != 0) {
            byte = TakeFront(content, 1)[0];
            // Beyond 40 bits, the value can only grow, and saturates anyway.
            if (value < (uint64_t{1} << 40)) value = value << 7 | (byte & 0x7Fu);
        }
        if ((byte & 0x80) != 0) throw BERDecodingError("OID subidentifier is truncated");

        if (!arcs.empty()) {
            arcs.push_back(arc(value));
        } else if (value < 80) {
            arcs.push_back(static_cast<uint32_t>(value / 40));
            arcs.push_back(static_cast<uint32_t>(value % 40));
        } else {
            arcs.push_back(2);
            arcs.push_back(arc(value - 80));
        }
    }
    return arcs;
}

} // namespace

OID::OID(std::string_view dotted)
{
    if (dotted.empty()) return;
    try {
        m_arcs = ParseOID(dotted);
    } catch (const std::exception&) {
        throw InvalidOID(dotted);
    }
    if (m_arcs.size() < 2 || m_arcs[0] > 2 || (m_arcs[0] < 2 && m_arcs[1] >= 40)) throw InvalidOID(dotted);
}

OID::OID(OID base, uint32_t arc) : m_arcs(std::move(base.m_arcs))
{
    m_arcs.push_back(arc);
}

std::string OID::AsString() const
{
    std::string text;
    for (const uint32_t arc : m_arcs) {
        if (!text.empty()) text += '.';
        text += ToString(arc);
    }
    return text;
}

bool OID::operator<(const OID& other) const
{
    if (m_arcs.size() != other.m_arcs.size()) return m_arcs.size() < other.m_arcs.size();
    return m_arcs < other.m_arcs;
}

void OID::Encode(DEREncoder& encoder) const
{
    if (m_arcs.size() < 2) throw std::invalid_argument("OID is invalid");
    SecureBuffer content;
    AppendSubidentifier(content, uint64_t{40} * m_arcs[0] + m_arcs[1]);
    for (size_t i = 2; i < m_arcs.size(); ++i) AppendSubidentifier(content, m_arcs[i]);
    encoder.AddObject(ASN1Tag::ObjectIdentifier, ASN1Class::Universal, content);
}

void OID::Decode(BERDecoder& decoder)
{
    const BERObject object = decoder.NextObject();
    if (!object.Is(ASN1Tag::ObjectIdentifier, ASN1Class::Universal))
        throw BERBadTag("Error decoding OID - unknown tag", object.type, object.tagClass);
    m_arcs = ArcsOf(object.value);
}

} // namespace ZARNBase
