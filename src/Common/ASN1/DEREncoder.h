#pragma once

#include "Common/ASN1/ASN1Object.h"
#include "Common/ASN1/ASN1Tag.h"
#include "Common/Runtime/SecureBuffer.h"

#include <vector>

namespace ZARNBase {

class BigInteger;

/// Builds DER (ITU-T X.690). Calls chain:
///
///     DEREncoder().BeginConstructed(ASN1Tag::Sequence).Encode(oid).EncodeNull().EndConstructed().TakeContents()
///
/// After an exception the encoder is of no further use.
class DEREncoder {
public:
    /// Opens an item; the constructed bit is added to the class. If the type is 17 (SET), in whatever class, each
    /// addition to the item is one element, and the elements are sorted when it is closed.
    DEREncoder& BeginConstructed(uint32_t type, uint32_t tagClass = ASN1Class::Universal);
    DEREncoder& EndConstructed();
    /// Opens [tag]. \throws InternalError for [17], which would be sorted as a SET.
    DEREncoder& BeginExplicit(uint16_t tag);
    DEREncoder& EndExplicit() { return EndConstructed(); }

    /// Adds bytes that are encoded already.
    DEREncoder& AddRawBytes(ByteSpan encoded);
    /// Adds one item with exactly this class and value.
    DEREncoder& AddObject(uint32_t type, uint32_t tagClass, ByteSpan value);
    DEREncoder& AddObject(uint32_t type, uint32_t tagClass, std::string_view value);

    DEREncoder& Encode(const ASN1Object& object);
    DEREncoder& EncodeNull();
    DEREncoder& EncodeBoolean(bool value);
    DEREncoder& EncodeInteger(const BigInteger& value, uint32_t type = ASN1Tag::Integer,
                              uint32_t tagClass = ASN1Class::Universal);
    DEREncoder& EncodeUInt32(uint32_t value, uint32_t type = ASN1Tag::Integer,
                             uint32_t tagClass = ASN1Class::Universal);
    /// \param realType  OctetString, or BitString for a string of whole bytes.
    DEREncoder& EncodeString(ByteSpan value, uint32_t realType);
    /// The same under an implicit tag.
    DEREncoder& EncodeString(ByteSpan value, uint32_t realType, uint32_t type, uint32_t tagClass);

    /// If the condition holds, moves the other encoder's contents into this one.
    DEREncoder& AppendEncoderIf(bool condition, DEREncoder& other);

    /// Leaves the encoder empty. \throws InvalidState while an item is open.
    SecureBuffer TakeContents();

    static SecureBuffer EncodeIdentifier(uint32_t type, uint32_t tagClass);
    static SecureBuffer EncodeLength(size_t length);

private:
    struct PendingSequence {
        uint32_t type;
        uint32_t tagClass;
        size_t start;                      // Of its body in m_contents.
        std::vector<size_t> elementStarts; // For a SET alone.
    };

    void BeginElement();
    void SortElements(const PendingSequence& set);

    SecureBuffer m_contents; // The finished items, then the bodies of the open ones.
    std::vector<PendingSequence> m_open;
};

/// A SEQUENCE around bytes that are encoded already.
SecureBuffer WrapInSequence(ByteSpan body);

} // namespace ZARNBase
