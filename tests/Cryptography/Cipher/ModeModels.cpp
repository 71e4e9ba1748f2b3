/*
 * Computes paddings and chaining modes block by block over a block function that the caller
 * supplies, as plain reference results to compare against. Each mode steps through the message by
 * offset, carries a block of state that starts from the IV, and appends what it produces. ModelCTS
 * reorders the output of ModelCBC, while the stream modes shorten their last XOR to the bytes
 * left. ModelCBC takes whole blocks of the IV's length.
 */
#include "ModeModels.h"

#include <stdexcept>

namespace {

ByteVector Xor(ByteView a, ByteView b)
{
    // The result is as long as a, so b must not be shorter; a short last piece uses just the front
    // of a keystream block.
    ByteVector out(a.begin(), a.end());
    for (size_t i = 0; i < out.size(); ++i) out[i] ^= b[i];
    return out;
}

ByteVector Append(ByteVector a, ByteView b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

ByteVector ModelPad(const std::string& padding, ByteView message, size_t blockSize)
{
    ByteVector out(message.begin(), message.end());
    // Runs from 1 to blockSize: with blocks of 8, a message of 5 bytes gives 3 and one of 8 gives
    // a whole extra block.
    const size_t count = blockSize - message.size() % blockSize;
    if (padding == "NoPadding") return out;
    if (padding == "PKCS7") {
        out.insert(out.end(), count, static_cast<uint8_t>(count));
    } else if (padding == "X923") {
        out.insert(out.end(), count - 1, 0);
        out.push_back(static_cast<uint8_t>(count));
    } else if (padding == "OneAndZeros") {
        out.push_back(0x80);
        out.insert(out.end(), count - 1, 0);
    } else {
        throw std::invalid_argument("No model of the padding " + padding);
    }
    return out;
}

ByteVector ModelCBC(const BlockFunction& encrypt, ByteView iv, ByteView blocks)
{
    ByteVector out;
    ByteVector chain(iv.begin(), iv.end());
    for (size_t offset = 0; offset < blocks.size(); offset += iv.size()) {
        chain = encrypt(Xor(blocks.subspan(offset, iv.size()), chain));
        out = Append(std::move(out), chain);
    }
    return out;
}

ByteVector ModelCTS(const BlockFunction& encrypt, ByteView iv, ByteView message)
{
    const size_t blockSize = iv.size();
    // Lies between 1 and blockSize: with blocks of 16, 20 bytes give 4 and 32 give 16. The message
    // must be longer than one block, as two are exchanged below.
    const size_t lastPart = (message.size() - 1) % blockSize + 1;
    ByteVector padded(message.begin(), message.end());
    padded.resize(message.size() + blockSize - lastPart);
    ByteVector cbc = ModelCBC(encrypt, iv, padded);
    const ByteView all(cbc);
    // For 20 bytes front is 0, so the output is the second CBC block, then 4 bytes of the first.
    const size_t front = cbc.size() - 2 * blockSize;
    ByteVector out(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(front));
    out = Append(std::move(out), all.subspan(front + blockSize));
    return Append(std::move(out), all.subspan(front, lastPart));
}

ByteVector ModelCFB(const BlockFunction& encrypt, ByteView iv, size_t segment, ByteView message)
{
    ByteVector out;
    ByteVector shiftRegister(iv.begin(), iv.end());
    for (size_t offset = 0; offset < message.size(); offset += segment) {
        const ByteView in = message.subspan(offset, std::min(segment, message.size() - offset));
        const ByteVector ciphertext = Xor(in, encrypt(shiftRegister));
        out = Append(std::move(out), ciphertext);
        // Dropping as many bytes as the ciphertext adds keeps the register one block long; a
        // shorter last segment ends the loop.
        shiftRegister.erase(shiftRegister.begin(), shiftRegister.begin() + static_cast<std::ptrdiff_t>(segment));
        shiftRegister = Append(std::move(shiftRegister), ciphertext);
    }
    return out;
}

ByteVector ModelOFB(const BlockFunction& encrypt, ByteView iv, size_t blockSize, ByteView message)
{
    ByteVector out;
    ByteVector block(iv.begin(), iv.end());
    block.resize(blockSize);
    for (size_t offset = 0; offset < message.size(); offset += blockSize) {
        block = encrypt(block);
        out = Append(std::move(out), Xor(message.subspan(offset, std::min(blockSize, message.size() - offset)), block));
    }
    return out;
}

ByteVector ModelCTR(const BlockFunction& encrypt, ByteView iv, size_t blockSize, ByteView message)
{
    ByteVector out;
    ByteVector counter(iv.begin(), iv.end());
    counter.resize(blockSize);
    for (size_t offset = 0; offset < message.size(); offset += blockSize) {
        const ByteVector keystream = encrypt(counter);
        out = Append(std::move(out),
                     Xor(message.subspan(offset, std::min(blockSize, message.size() - offset)), keystream));
        // Carries leftwards only while a byte wraps to zero: 00 FF becomes 01 00.
        for (size_t i = blockSize; i-- > 0 && ++counter[i] == 0;) {
        }
    }
    return out;
}
