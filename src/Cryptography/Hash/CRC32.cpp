#include "Cryptography/Hash/CRC32.h"

#include "Cryptography/Hash/Unrolled.h"

#include <array>

namespace ZARNBase {

namespace {

// The register after eight steps of the reflected polynomial 0xEDB88320, least significant bit first, from each byte.
constexpr std::array<uint32_t, 256> Table = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t byte = 0; byte < 256; ++byte) {
        uint32_t crc = byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
        table[byte] = crc;
    }
    return table;
}();

} // namespace

void CRC32::Update(ByteSpan bytes)
{
    uint32_t crc = m_register;
    const auto step = [&crc](uint8_t byte) { crc = (crc >> 8) ^ Table[(crc ^ byte) & 0xFF]; };
    for (; bytes.size() >= 16; bytes = bytes.subspan(16)) {
        Unrolled<16>([&](auto i) { step(bytes[i]); });
    }
    for (const uint8_t byte : bytes) step(byte);
    m_register = crc;
}

void CRC32::WriteResult(MutableByteSpan out)
{
    StoreBigEndian(~m_register, out.data());
    Clear();
}

} // namespace ZARNBase
