#pragma once

// The object identifiers of the protocols that the chip offers (BSI TR-03110-3, appendix A), as DER contents.

#include <cstdint>

namespace SampleChip::Protocol {

/// id-PACE-ECDH-GM-AES-CBC-CMAC-128, 0.4.0.127.0.7.2.2.4.2.2.
constexpr uint8_t PACE[] = {0x04, 0x00, 0x7F, 0x00, 0x07, 0x02, 0x02, 0x04, 0x02, 0x02};
/// id-CA-ECDH-AES-CBC-CMAC-128, 0.4.0.127.0.7.2.2.3.2.2.
constexpr uint8_t ChipAuthentication[] = {0x04, 0x00, 0x7F, 0x00, 0x07, 0x02, 0x02, 0x03, 0x02, 0x02};
/// id-ecPublicKey of ANSI X9.62, 1.2.840.10045.2.1: the algorithm of the chip-authentication key's
/// SubjectPublicKeyInfo, which DG14's ChipAuthenticationPublicKeyInfo (id-PK-ECDH) carries.
constexpr uint8_t EllipticCurveKey[] = {0x2A, 0x86, 0x48, 0xCE, 0x3D, 0x02, 0x01};
/// id-TA-ECDSA-SHA-256, 0.4.0.127.0.7.2.2.2.2.3.
constexpr uint8_t TerminalAuthentication[] = {0x04, 0x00, 0x7F, 0x00, 0x07, 0x02, 0x02, 0x02, 0x02, 0x03};
/// id-IS, 0.4.0.127.0.7.3.1.2.1: the role of inspection systems.
constexpr uint8_t InspectionSystems[] = {0x04, 0x00, 0x7F, 0x00, 0x07, 0x03, 0x01, 0x02, 0x01};

} // namespace SampleChip::Protocol
