/*
 * Compares the CRC classes with known check values and with two bitwise models. The models take a
 * whole message at once, while the classes get the same bytes in random pieces, so an error in
 * carrying the register between updates shows up. Hash objects are reused, which also tests that a
 * finished message leaves nothing behind.
 */
#include "Common/Algorithms/AlgorithmFactory.h"
#include "Cryptography/Hash/CRC24.h"
#include "Cryptography/Hash/CRC32.h"
#include "Support/RandomData.h"

#include <gtest/gtest.h>

using namespace ZARNBase;

namespace {

// Bit by bit from the definitions, without tables.

ByteVector ModelCRC24(ByteView message)
{
    uint32_t crc = 0xB704CE;
    for (const uint8_t byte : message) {
        // The byte enters at the top of the 24-bit register, as this CRC shifts left and takes the
        // highest bit first.
        crc ^= uint32_t{byte} << 16;
        for (int bit = 0; bit < 8; ++bit) {
            crc <<= 1;
            // The constant includes bit 24, so the XOR also clears the bit just shifted out and
            // the register stays within 24 bits.
            if (crc & 0x1000000) crc ^= 0x1864CFB;
        }
    }
    return {static_cast<uint8_t>(crc >> 16), static_cast<uint8_t>(crc >> 8), static_cast<uint8_t>(crc)};
}

ByteVector ModelCRC32(ByteView message)
{
    uint32_t crc = 0xFFFFFFFF;
    for (const uint8_t byte : message) {
        crc ^= byte;
        // Works from the lowest bit. 0 - (crc & 1) is all ones or zero, so the constant is applied
        // only when a 1 is shifted out.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    crc = ~crc;
    return {static_cast<uint8_t>(crc >> 24), static_cast<uint8_t>(crc >> 16), static_cast<uint8_t>(crc >> 8),
            static_cast<uint8_t>(crc)};
}

} // namespace

TEST(CRC, GivesTheCheckValuesOfItsDefinition)
{
    const struct {
        const char* name;
        const char* message;
        const char* checksum;
    } rows[] = {
        {"CRC32", "123456789", "CBF43926"},
        {"CRC32", "", "00000000"},
        {"CRC32", "The quick brown fox jumps over the lazy dog", "414FA339"},
        {"CRC24", "123456789", "21CF02"},
        {"CRC24", "", "B704CE"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " of \"" + row.message + "\"");
        const std::unique_ptr<HashFunction> crc = GetHashFunction(row.name);
        EXPECT_EQ(ToHex(crc->Process(ToBytes(row.message))), row.checksum);
        // The next message starts from the initial register.
        EXPECT_EQ(ToHex(crc->Process(ToBytes(row.message))), row.checksum);
    }
}

TEST(CRC, AgreesWithABitwiseModelOnMessagesWrittenInPieces)
{
    RandomData random(24);
    CRC24 crc24;
    CRC32 crc32;
    // Steps grow with the length: one by one up to 8, then 10, 12 and so on, for dense short cases
    // and sparse long ones.
    for (size_t length = 0; length < 600; length += 1 + length / 8) {
        SCOPED_TRACE(length);
        const ByteVector message = random.Bytes(length);
        random.InPieces(message, 1 + length % 37, [&](ByteView piece) {
            crc24.Update(piece);
            crc32.Update(piece);
        });
        EXPECT_EQ(ToHex(crc24.Final()), ToHex(ModelCRC24(message)));
        EXPECT_EQ(ToHex(crc32.Final()), ToHex(ModelCRC32(message)));
    }
}
