#pragma once

#include "Common/ASN1/ASN1Object.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ZARNBase {

/// A reference of a card-verifiable certificate (BSI TR-03110-3, D.2): Latin-1 text under an application tag.
class CVCString : public ASN1Object {
public:
    /// \throws std::invalid_argument "CVC string with illegal characters" for an octet outside 0x20-0x7E and
    ///     0xA0-0xFF.
    CVCString(std::string_view text, uint32_t tag);

    std::string Value() const { return m_value; }
    uint32_t Tag() const { return m_tag; }
    /// Compares the texts alone.
    bool operator==(const CVCString& other) const { return m_value == other.m_value; }

    void Encode(DEREncoder& encoder) const override;
    /// Takes the next object of this tag number, in whatever class.
    /// \throws DecodingError "Decoding type mismatch for CVC string" for another tag, "Error while decoding CVC
    ///     string" for an illegal octet.
    void Decode(BERDecoder& decoder) override;

private:
    std::string m_value;
    uint32_t m_tag;
};

/// The certification authority reference, data object 42.
class CVCAuthorityReference final : public CVCString {
public:
    static constexpr uint32_t ApplicationTag = 2;
    explicit CVCAuthorityReference(std::string_view text = {}) : CVCString(text, ApplicationTag) {}
};

/// The certificate holder reference, data object 5F20.
class CVCHolderReference final : public CVCString {
public:
    static constexpr uint32_t ApplicationTag = 32;
    explicit CVCHolderReference(std::string_view text = {}) : CVCString(text, ApplicationTag) {}
};

} // namespace ZARNBase
