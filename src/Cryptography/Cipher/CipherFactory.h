#pragma once

#include "Common/Algorithms/CipherDirection.h"
#include "Common/Algorithms/KeyedProcessor.h"

namespace ZARNBase {

class AlgorithmFactory;
class BlockCipher;

/// An unkeyed processor over a clone of `prototype`, or null for an unknown mode.
/// \param mode  "ECB" (or empty), "CBC", "CFB", "CFB(bits)", "OFB" or "CTR-BE".
/// \param padding  For ECB and CBC, a name for GetPaddingMethod; for CBC also "CTS".
std::unique_ptr<KeyedProcessor> GetCipherModeProcessor(const BlockCipher& prototype, CipherDirection direction,
                                                       std::string_view mode, std::string_view padding);

/// The default provider's reading of "cipher/mode" and "cipher/mode/padding"; null for a name that it leaves to others.
/// \throws AlgorithmNotFound for an unknown mode or padding; InvalidAlgorithmName for a padding that has no place.
std::unique_ptr<KeyedProcessor> FindCipherProcessor(std::string_view name, CipherDirection direction,
                                                    AlgorithmFactory& factory);

/// An unkeyed processor for a name such as "AES-128/CBC/OneAndZeros", from the first provider that offers it.
/// \throws AlgorithmNotFound, InvalidAlgorithmName
std::unique_ptr<KeyedProcessor> GetCipherProcessor(std::string_view name, CipherDirection direction);

/// The same, keyed. An empty IV stands for zeros. \throws InvalidKeyLength, InvalidIVLength
std::unique_ptr<KeyedProcessor> GetKeyedCipherProcessor(std::string_view name, ByteSpan key, ByteSpan iv,
                                                        CipherDirection direction);

/// The block size of a block cipher, or the input block size of a hash function. \throws AlgorithmNotFound
size_t BlockSizeOf(std::string_view name);

} // namespace ZARNBase
