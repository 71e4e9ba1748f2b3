/*
 * Turns names such as "AES-128/CBC/PKCS7" into processors. GetCipherProcessor asks the providers
 * in turn; FindCipherProcessor splits the name, looks up a prototype in the factory and fills in
 * the default padding; GetCipherModeProcessor then picks the mode. The prototypes are only cloned,
 * so keys are set on the processor's own cipher.
 */
#include "Cryptography/Cipher/CipherFactory.h"

#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Algorithms/SCANName.h"
#include "Common/Runtime/LibraryState.h"
#include "Common/Runtime/Text.h"
#include "Cryptography/Cipher/CBC.h"
#include "Cryptography/Cipher/CFB.h"
#include "Cryptography/Cipher/CTRBE.h"
#include "Cryptography/Cipher/CTS.h"
#include "Cryptography/Cipher/ECB.h"
#include "Cryptography/Cipher/OFB.h"
#include "Cryptography/Cipher/StreamCipherProcessor.h"

namespace ZARNBase {

namespace {

// The direction is a template argument of the modes but known only at run time here, so both
// instances are compiled and one is chosen.
template <template <CipherDirection> class Mode, class... Arguments>
std::unique_ptr<KeyedProcessor> MakeMode(const BlockCipher& prototype, CipherDirection direction,
                                         Arguments... arguments)
{
    if (direction == CipherDirection::Encrypt)
        return std::make_unique<Mode<CipherDirection::Encrypt>>(prototype.Clone(), std::move(arguments)...);
    return std::make_unique<Mode<CipherDirection::Decrypt>>(prototype.Clone(), std::move(arguments)...);
}

// Takes no direction, because XORing with the same keystream both encrypts and decrypts.
template <class Mode>
std::unique_ptr<KeyedProcessor> MakeStreamMode(const BlockCipher& prototype)
{
    return std::make_unique<StreamCipherProcessor>(std::make_unique<Mode>(prototype.Clone()));
}

std::unique_ptr<KeyedProcessor> MakeCFB(const BlockCipher& prototype, CipherDirection direction, std::string_view mode)
{
    const std::vector<std::string> nameAndArguments = ParseAlgorithmName(mode);
    if (nameAndArguments.size() == 1) return MakeMode<CFB>(prototype, direction);
    // "CFB(8)" comes apart into "CFB" and "8", the feedback size in bits. The constructor of
    // CFBMode throws std::invalid_argument for a size it cannot use, such as 12.
    if (nameAndArguments.size() == 2) return MakeMode<CFB>(prototype, direction, ToU32Bit(nameAndArguments[1]));
    return nullptr;
}

} // namespace

std::unique_ptr<KeyedProcessor> GetCipherModeProcessor(const BlockCipher& prototype, CipherDirection direction,
                                                       std::string_view mode, std::string_view padding)
{
    if (mode == "OFB") return MakeStreamMode<OFB>(prototype);
    if (mode == "CTR-BE") return MakeStreamMode<CTRBE>(prototype);
    if (mode == "ECB" || mode.empty())
        return MakeMode<ECB>(prototype, direction, GetPaddingMethod(padding, "NoPadding"));
    // Must come before the general CBC case, which would look "CTS" up as a padding method.
    if (mode == "CBC" && padding == "CTS") return MakeMode<CTS>(prototype, direction);
    if (mode == "CBC") return MakeMode<CBC>(prototype, direction, GetPaddingMethod(padding, "PKCS7"));
    if (mode.find("CFB") != std::string_view::npos) return MakeCFB(prototype, direction, mode);
    return nullptr;
}

std::unique_ptr<KeyedProcessor> FindCipherProcessor(std::string_view name, CipherDirection direction,
                                                    AlgorithmFactory& factory)
{
    const std::vector<std::string> parts = SplitOn(name, '/');
    if (parts.empty()) throw InvalidAlgorithmName(name);

    // Stream ciphers are tried first, as they need no mode in the name.
    if (const StreamCipher* stream = factory.PrototypeStreamCipher(parts[0]))
        return std::make_unique<StreamCipherProcessor>(stream->Clone());
    const BlockCipher* prototype = factory.PrototypeBlockCipher(parts[0]);
    // Null leaves the name to other providers: an unknown cipher, or a block cipher without a
    // mode, such as "AES-128" alone.
    if (!prototype || parts.size() < 2 || parts.size() > 3) return nullptr;

    // The views below point into parts or at literals, so parts has to outlive them.
    const std::string_view mode = parts[1];
    const std::string_view defaultPadding = mode == "CBC" ? "PKCS7" : "NoPadding";
    const std::string_view padding = parts.size() == 3 ? parts[2] : defaultPadding;
    if (mode == "ECB" && padding == "CTS") return nullptr;
    // Only CBC and ECB pad, so "AES-128/CFB/PKCS7" is refused here; GetCipherModeProcessor itself
    // would ignore the padding.
    if (mode != "CBC" && mode != "ECB" && padding != "NoPadding") throw InvalidAlgorithmName(name);

    if (auto processor = GetCipherModeProcessor(*prototype, direction, mode, padding)) return processor;
    // The cipher is known by now, so an unknown mode is reported as an error and not as null.
    throw AlgorithmNotFound(Join({parts[0], "/", mode, "/", padding}));
}

std::unique_ptr<KeyedProcessor> GetCipherProcessor(std::string_view name, CipherDirection direction)
{
    AlgorithmFactory& factory = GlobalState().AlgorithmFactory();
    const auto ask = [&](const Provider& provider) { return provider.CipherModeProcessor(name, direction, factory); };
    if (auto processor = factory.AskProviders(ask)) return processor;
    throw AlgorithmNotFound(name);
}

std::unique_ptr<KeyedProcessor> GetKeyedCipherProcessor(std::string_view name, ByteSpan key, ByteSpan iv,
                                                        CipherDirection direction)
{
    std::unique_ptr<KeyedProcessor> processor = GetCipherProcessor(name, direction);
    processor->SetKey(key);
    // Skipped when empty, which leaves the register of the new processor at its initial zeros.
    if (!iv.empty()) processor->SetIV(iv);
    return processor;
}

size_t BlockSizeOf(std::string_view name)
{
    AlgorithmFactory& factory = GlobalState().AlgorithmFactory();
    // Block ciphers come first, so a name known as both gives the cipher's block size. The
    // prototype is read without a clone, as no key is needed.
    if (const BlockCipher* cipher = factory.PrototypeBlockCipher(name)) return cipher->BlockSize();
    if (const HashFunction* hash = factory.PrototypeHashFunction(name)) return hash->HashBlockSize();
    throw AlgorithmNotFound(name);
}

} // namespace ZARNBase
