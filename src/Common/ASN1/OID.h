#pragma once

#include "Common/ASN1/ASN1Object.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ZARNBase {

/// An OBJECT IDENTIFIER. The empty one means that none is set. For names, see OIDNames.h.
class OID final : public ASN1Object {
public:
    OID() = default;
    /// The empty text gives the empty OID. \throws InvalidOID
    explicit OID(std::string_view dotted);
    /// `base` with one more arc.
    OID(OID base, uint32_t arc);

    bool IsEmpty() const { return m_arcs.empty(); }
    std::span<const uint32_t> Arcs() const { return m_arcs; }
    /// Dotted decimal.
    std::string AsString() const;

    bool operator==(const OID& other) const { return m_arcs == other.m_arcs; }
    /// Fewer arcs first, then arc by arc.
    bool operator<(const OID& other) const;

    /// \throws std::invalid_argument "OID is invalid" for fewer than two arcs.
    void Encode(DEREncoder& encoder) const override;
    /// An arc of more than 32 bits reads as 0xFFFFFFFF, so that it cannot pass for a known one.
    /// \throws BERBadTag "Error decoding OID - unknown tag" for anything but a universal OBJECT IDENTIFIER;
    ///     BERDecodingError "OID encoding is too short" for one byte other than 00 or none, "OID subidentifier is
    ///     padded" for a subidentifier that begins with 0x80, "OID subidentifier is truncated" for one cut off.
    void Decode(BERDecoder& decoder) override;

private:
    std::vector<uint32_t> m_arcs;
};

} // namespace ZARNBase
