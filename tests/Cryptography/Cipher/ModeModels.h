#pragma once

#include "Support/Hex.h"

#include <functional>
#include <string>

// The modes and paddings as NIST SP 800-38A, its addendum and ISO/IEC 9797-1 write them, over any block function,
// for the combinations that OpenSSL lacks.

/// Encrypts whole blocks on their own.
using BlockFunction = std::function<ByteVector(ByteView)>;

/// "NoPadding", "PKCS7", "X923" or "OneAndZeros".
ByteVector ModelPad(const std::string& padding, ByteView message, size_t blockSize);

ByteVector ModelCBC(const BlockFunction& encrypt, ByteView iv, ByteView blocks);
/// CBC-CS3: the last two blocks exchanged, the one stolen from cut to the length of the last part.
ByteVector ModelCTS(const BlockFunction& encrypt, ByteView iv, ByteView message);
ByteVector ModelCFB(const BlockFunction& encrypt, ByteView iv, size_t segment, ByteView message);
/// An IV shorter than a block is filled up with zeros.
ByteVector ModelOFB(const BlockFunction& encrypt, ByteView iv, size_t blockSize, ByteView message);
/// The whole block is a big-endian counter.
ByteVector ModelCTR(const BlockFunction& encrypt, ByteView iv, size_t blockSize, ByteView message);
