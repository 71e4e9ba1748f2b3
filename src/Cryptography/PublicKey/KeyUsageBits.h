#pragma once

#include <cstdint>

namespace ZARNBase {

/// The KeyUsage bit string of RFC 5280, read as a 16-bit big-endian number.
using KeyUsageBits = uint32_t;

namespace KeyUsageBit {

constexpr KeyUsageBits NoConstraints = 0;
constexpr KeyUsageBits DigitalSignature = 0x8000;
constexpr KeyUsageBits NonRepudiation = 0x4000;
constexpr KeyUsageBits KeyEncipherment = 0x2000;
constexpr KeyUsageBits DataEncipherment = 0x1000;
constexpr KeyUsageBits KeyAgreement = 0x0800;
constexpr KeyUsageBits KeyCertSign = 0x0400;
constexpr KeyUsageBits CRLSign = 0x0200;
constexpr KeyUsageBits EncipherOnly = 0x0100;
constexpr KeyUsageBits DecipherOnly = 0x0080;

} // namespace KeyUsageBit

} // namespace ZARNBase
