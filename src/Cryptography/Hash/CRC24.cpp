/*
 * Computes the OpenPGP CRC-24 a byte at a time from a table built at compile time. Update carries
 * the register from call to call, and WriteResult stores it and resets it for the next message.
 */
#include "Cryptography/Hash/CRC24.h"

#include "Cryptography/Hash/Unrolled.h"

#include <array>

namespace ZARNBase {

namespace {

// The register after eight steps of the polynomial 0x864CFB, most significant bit first, from each byte.
constexpr std::array<uint32_t, 256> Table = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t byte = 0; byte < 256; ++byte) {
        uint32_t crc = byte << 16;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x800000) != 0 ? (crc << 1) ^ 0x864CFB : crc << 1;
        table[byte] = crc & 0xFFFFFF;
    }
    return table;
}();

} // namespace

void CRC24::Update(ByteSpan bytes)
{
    uint32_t crc = m_register;
    const auto step = [&crc](uint8_t byte) { crc = (crc << 8) ^ Table[((crc >> 16) ^ byte) & 0xFF]; };
    for (; bytes.size() >= 16; bytes = bytes.subspan(16)) {
        Unrolled<16>([&](auto i) { step(bytes[i]); });
    }
    for (const uint8_t byte : bytes) step(byte);
    // Bits above the low 24 may pile up during the loops, as the table index masks them off; they
    // are cut away once, here.
    m_register = crc & 0xFFFFFF;
}

void CRC24::WriteResult(MutableByteSpan out)
{
    out[0] = static_cast<uint8_t>(m_register >> 16);
    out[1] = static_cast<uint8_t>(m_register >> 8);
    out[2] = static_cast<uint8_t>(m_register);
    Clear();
}

} // namespace ZARNBase
