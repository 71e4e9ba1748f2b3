#pragma once

// BER-TLV data objects of ISO/IEC 7816-4 (tags of up to three bytes, lengths of up to three bytes), read through
// a cursor that refuses anything running past its end.

#include "Apdu.h"

#include <optional>

namespace SampleChip {

struct DataObject {
    uint32_t tag = 0;
    ByteView value;
    /// Tag, length and value, as received.
    ByteView encoded;
};

class TlvReader {
public:
    /// Malformed objects are Refusal(error).
    explicit TlvReader(ByteView bytes, uint16_t error = StatusWord::WrongData) : m_rest(bytes), m_error(error) {}

    bool AtEnd() const { return m_rest.empty(); }
    /// The tag of the next object, or 0 at the end.
    uint32_t NextTag() const;
    DataObject Next();
    /// The next object's value; another tag is Refusal(error).
    ByteView Value(uint32_t tag);
    std::optional<ByteView> OptionalValue(uint32_t tag);
    /// Refusal(error) unless every byte was read.
    void ExpectEnd() const;

private:
    ByteView m_rest;
    uint16_t m_error;
};

/// The value of the one object that the bytes hold.
ByteView SingleValue(ByteView bytes, uint32_t tag, uint16_t error = StatusWord::WrongData);

Bytes EncodeObject(uint32_t tag, ByteView value);

} // namespace SampleChip
