#pragma once

#include "Common/ASN1/ASN1Object.h"
#include "Common/ASN1/BERObject.h"

namespace ZARNBase {

class BigInteger;
class DataSource;

/// Reads BER (ITU-T X.690), DER included, one item at a time. Calls chain:
///
///     BERDecoder(bytes).BeginConstructed(ASN1Tag::Sequence).DecodeInteger(r).DecodeInteger(s).EndConstructed();
///
/// The input is copied once; child decoders and objects share that copy and allocate nothing.
/// Malformed input raises BERDecodingError, after which the decoder is of no further use. Every length is checked
/// against the bytes that are there. Indefinite lengths nested more than MaxIndefiniteNesting deep raise
/// "Indefinite lengths nested too deeply", so that finding their ends takes time linear in the input; more than
/// MaxEndOfContentsRun stray end-of-contents octets in a row raise "Too many end-of-contents octets".
class BERDecoder {
public:
    static constexpr unsigned MaxIndefiniteNesting = 32;
    static constexpr unsigned MaxEndOfContentsRun = 32;

    explicit BERDecoder(ByteSpan bytes);
    /// Reads the items inside the object's value.
    explicit BERDecoder(const BERObject& object);
    /// Consumes from the source only the items that are asked for, and holds only the last. The source must outlive
    /// this decoder.
    explicit BERDecoder(DataSource& source);

    /// At the end of the data the result has the type and class NoObject. Stray end-of-contents octets are skipped.
    BERObject NextObject();
    /// The next object, which must have this type and class. Here and in the Decode functions, an object of another
    /// tag raises BERDecodingError "Tag mismatch when decoding".
    BERObject ExpectObject(uint32_t type, uint32_t tagClass);
    /// Takes the next object and pushes it back. The reference is valid until the next call on this decoder.
    const BERObject& PeekObject();
    /// \throws InvalidState if an object is pushed back already.
    void PushBack(BERObject object);

    bool HasMoreItems() const;
    /// \throws InvalidState if there are more items.
    BERDecoder& ExpectEnd();
    /// Leaves a pushed-back object alone, as does ReadRemainingBytes.
    BERDecoder& SkipRemaining();
    BERDecoder& ReadRemainingBytes(SecureBuffer& out);

    /// Returns a decoder over the value of the next object, **whatever its tag**: the arguments only tell the reader
    /// what is expected. To insist on a tag, use BERDecoder(ExpectObject(...)).
    [[nodiscard]] BERDecoder BeginConstructed(uint32_t type, uint32_t tagClass = ASN1Class::Universal);
    /// Returns the decoder whose BeginConstructed made this one; the child itself does not need it to stay alive.
    /// \throws DecodingError if bytes are left; a pushed-back object does not count.
    BERDecoder& EndConstructed();
    /// \throws InternalError for [17], as the encoder does.
    [[nodiscard]] BERDecoder BeginExplicit(uint16_t tag);
    BERDecoder& EndExplicit() { return EndConstructed(); }

    BERDecoder& Decode(ASN1Object& object);
    BERDecoder& DecodeBoolean(bool& out, uint32_t type = ASN1Tag::Boolean, uint32_t tagClass = ASN1Class::Universal);
    BERDecoder& DecodeInteger(BigInteger& out, uint32_t type = ASN1Tag::Integer,
                              uint32_t tagClass = ASN1Class::Universal);
    /// Gives the magnitude, also of a negative number.
    BERDecoder& DecodeUInt32(uint32_t& out, uint32_t type = ASN1Tag::Integer, uint32_t tagClass = ASN1Class::Universal);
    /// \param realType  OctetString or BitString. Of a BIT STRING the count of unused bits is dropped.
    BERDecoder& DecodeString(SecureBuffer& out, uint32_t realType);
    /// The same under an implicit tag.
    BERDecoder& DecodeString(SecureBuffer& out, uint32_t realType, uint32_t type, uint32_t tagClass);
    /// Reads an OCTET STRING as an unsigned big-endian number.
    BERDecoder& DecodeOctetStringInteger(BigInteger& out);
    /// Reads an INTEGER. \throws DecodingError with the message if it is another than expected.
    BERDecoder& DecodeAndCheck(uint32_t expected, std::string_view message);

    /// Decodes the next object if it has this type, in whatever class; else empties `out` and pushes the object back.
    BERDecoder& DecodeOptionalString(SecureBuffer& out, uint32_t realType, uint16_t type);
    /// Decodes the next object if it has this type and class; else gives the default and pushes the object back.
    /// With the constructed bit in the class the tag is explicit, without it implicit.
    BERDecoder& DecodeOptionalInteger(uint32_t& out, uint32_t type, uint32_t tagClass, uint32_t defaultValue);

private:
    BERObject ReadObject();
    /// Moves the next item of the source into m_input; false at the end of the source.
    bool TakeItemFromSource();
    bool EndOfData() const;

    BERDecoder* m_parent = nullptr;
    DataSource* m_source = nullptr; // If set, m_input holds only the item last taken from it.
    std::shared_ptr<const SecureBuffer> m_input;
    ByteSpan m_rest; // Lies in m_input.
    BERObject m_pushedBack;
};

/// The size of the first item of `bytes`, with its identifier and length octets.
/// \throws BERDecodingError if its type is another (the class is not compared), or if it is not all there.
size_t EncodedObjectLength(uint32_t type, ByteSpan bytes);

} // namespace ZARNBase
