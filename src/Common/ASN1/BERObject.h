#pragma once

#include "Common/ASN1/ASN1Tag.h"
#include "Common/Runtime/SecureBuffer.h"

#include <memory>
#include <string>

namespace ZARNBase {

/// One item read by a BERDecoder. It shares the decoder's copy of the input, so it is cheap to copy and may outlive the
/// decoder. Its spans are valid for as long as the object, or a copy of it, lives.
class BERObject {
public:
    uint32_t type = ASN1Tag::NoObject;
    /// Includes the constructed bit.
    uint32_t tagClass = ASN1Tag::NoObject;
    /// The content octets, without the 00 00 that closes an indefinite length.
    ByteSpan value;
    /// The whole item exactly as it stood in the input.
    ByteSpan encoding;

    /// False at the end of the data. Asks the class, because hostile input can spell the type NoObject.
    bool Exists() const { return tagClass != ASN1Tag::NoObject; }
    bool Is(uint32_t otherType, uint32_t otherClass) const { return type == otherType && tagClass == otherClass; }

private:
    friend class BERDecoder;

    std::shared_ptr<const SecureBuffer> m_input;
};

inline std::string BERObjectToString(const BERObject& object)
{
    return std::string(AsText(object.value));
}

} // namespace ZARNBase
