#include "Common/ASN1/ASN1String.h"

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/Codecs/Charset.h"
#include "Common/Runtime/Text.h"

namespace ZARNBase {
namespace {

constexpr std::string_view PrintableSpecials = " ()+,-./:=?";

bool IsPrintable(char character)
{
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z') || IsDigit(character) ||
           PrintableSpecials.find(character) != std::string_view::npos;
}

std::invalid_argument UnknownType(uint32_t type)
{
    return std::invalid_argument(Join({"Unknown ASN1 string type ", ToString(type)}));
}

} // namespace

ASN1String::ASN1String(std::string_view text, uint32_t type)
    : m_value(Transcode(text, Charset::Latin1, Charset::Local)),
      m_type(type == ASN1Tag::DirectoryString ? ChooseStringType(m_value, "Latin1") : type)
{
    if (!IsStringType(m_type)) throw UnknownType(m_type);
}

void ASN1String::Encode(DEREncoder& encoder) const
{
    if (m_decodedBMP) {
        encoder.AddObject(m_type, ASN1Class::Universal, *m_decodedBMP);
    } else if (m_type == ASN1Tag::UTF8String) {
        encoder.AddObject(m_type, ASN1Class::Universal, UTF8ToLatin1(m_value));
    } else {
        encoder.AddObject(m_type, ASN1Class::Universal, m_value);
    }
}

void ASN1String::Decode(BERDecoder& decoder)
{
    const BERObject object = decoder.NextObject();
    if (!IsStringType(object.type)) throw UnknownType(object.type);
    const std::string_view content = AsText(object.value);

    // A UTF8String is held as its bytes read as Latin-1, and a BMPString as a UTF8String of its characters would be.
    std::optional<std::string> decodedBMP;
    std::string value;
    switch (object.type) {
    case ASN1Tag::UTF8String: value = Latin1ToUTF8(content); break;
    case ASN1Tag::BMPString:
        value = Latin1ToUTF8(UCS2ToUTF8(content));
        decodedBMP = content;
        break;
    default: value = content;
    }
    m_value = std::move(value);
    m_type = object.type;
    m_decodedBMP = std::move(decodedBMP);
}

bool IsStringType(uint32_t type)
{
    switch (type) {
    case ASN1Tag::UTF8String:
    case ASN1Tag::NumericString:
    case ASN1Tag::PrintableString:
    case ASN1Tag::T61String:
    case ASN1Tag::IA5String:
    case ASN1Tag::VisibleString:
    case ASN1Tag::BMPString: return true;
    default: return false;
    }
}

uint32_t ChooseStringType(std::string_view value, std::string_view charset)
{
    if (std::ranges::all_of(value, IsPrintable)) return ASN1Tag::PrintableString;
    if (charset == "UTF8") return ASN1Tag::UTF8String;
    if (charset == "Latin1") return ASN1Tag::T61String;
    throw std::invalid_argument(Join({"Bad string type ", charset}));
}

} // namespace ZARNBase
