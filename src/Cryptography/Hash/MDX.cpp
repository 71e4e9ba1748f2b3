/*
 * Feeds a message of any length to a subclass's compression function in whole blocks, and finishes
 * it with padding and a bit count. Between calls m_block holds m_position bytes, fewer than a
 * block, so WriteResult has room for the first padding byte.
 */
#include "Cryptography/Hash/MDX.h"

namespace ZARNBase {

MDX::MDX(size_t blockSize, bool bigEndianCount, bool padWith80, size_t countSize)
    : m_block(blockSize), m_bigEndianCount(bigEndianCount), m_padWith80(padWith80), m_countSize(countSize)
{
}

void MDX::Update(ByteSpan bytes)
{
    const size_t blockSize = m_block.size();
    m_count += bytes.size();
    if (m_position != 0) {
        const ByteSpan head = TakeFront(bytes, blockSize - m_position);
        m_block.CopyAt(m_position, head);
        m_position += head.size();
        if (m_position < blockSize) return;
        Compress(m_block);
        m_position = 0;
    }
    const size_t whole = bytes.size() - bytes.size() % blockSize;
    if (whole != 0) Compress(bytes.first(whole));
    m_block.CopyFrom(bytes.subspan(whole));
    m_position = bytes.size() - whole;
}

void MDX::WriteResult(MutableByteSpan out)
{
    if (m_countSize < 8) throw InvalidState("MDX - count size less then 8");
    if (m_countSize >= OutputLength() || m_countSize >= HashBlockSize())
        throw std::invalid_argument("MDX - count size is too big");
    const size_t blockSize = m_block.size();
    m_block[m_position] = m_padWith80 ? 0x80 : 0x01;
    Wipe(m_block.data() + m_position + 1, blockSize - m_position - 1);
    // With a 64-byte block and an 8-byte count, 55 held bytes still fit, as 55 + 1 + 8 = 64. From
    // 56 on, the count goes into a further block, zeroed first.
    if (m_position >= blockSize - m_countSize) {
        Compress(m_block);
        m_block.Zeroize();
    }
    WriteCount();
    Compress(m_block);
    CopyOut(out);
    Clear();
}

void MDX::WriteCount()
{
    const MutableByteSpan field = m_block.Span().last(m_countSize);
    const uint64_t bits = m_count * 8;
    if (m_bigEndianCount) {
        // In a field wider than 8 bytes, the leading bytes keep the zeros already there.
        StoreBigEndian(bits, field.last(8).data());
    } else {
        StoreLittleEndian(bits, field.subspan(m_countSize - 8, 8).data());
    }
}

void MDX::Clear()
{
    m_block.Zeroize();
    m_count = 0;
    m_position = 0;
}

} // namespace ZARNBase
