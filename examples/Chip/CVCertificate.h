#pragma once

// Card-verifiable certificates of BSI TR-03110-3, appendix C, as the chip reads them.

#include "Apdu.h"

#include <array>
#include <optional>

namespace SampleChip {

/// YYMMDD as six digits, one in each byte; compared as such.
using Date = std::array<uint8_t, 6>;

/// Refusal(WrongData) unless it has six digits.
Date ParseDate(ByteView digits);

enum class Role : uint8_t { InspectionSystem = 0, ForeignVerifier = 1, DomesticVerifier = 2, RootAuthority = 3 };

/// A certificate's parts, viewing the bytes that it was read from.
struct CVCertificate {
    /// The body, 7F4E with its tag and length: what the signature covers.
    ByteView body;
    ByteView authorityReference;
    ByteView holderReference;
    ByteView keyProtocol;
    /// 81 to 85 and 87, when the key carries its domain parameters: p, a, b, G, n, h.
    std::optional<std::array<ByteView, 6>> domain;
    ByteView publicPoint;
    Role role = Role::InspectionSystem;
    /// The relative authorisation: the CHAT's rights without the role (bit 1 read DG3, bit 2 read DG4).
    uint8_t rights = 0;
    Date effective{};
    Date expiration{};
    ByteView signature;
};

/// Reads 7F4E {...} 5F37 {...}, the contents of a certificate (7F21). Only certificates of inspection systems (id-IS)
/// are known. Refusal(WrongData) if malformed.
CVCertificate ParseCertificate(ByteView contents);

} // namespace SampleChip
