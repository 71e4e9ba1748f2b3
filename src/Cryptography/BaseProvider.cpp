#include "Cryptography/BaseProvider.h"

#include "Cryptography/Cipher/BlockCipherLookup.h"
#include "Cryptography/Cipher/CipherFactory.h"
#include "Cryptography/Cipher/PBKDFLookup.h"
#include "Cryptography/Hash/HashLookup.h"
#include "Cryptography/MAC/MACLookup.h"
#include "Cryptography/PublicKey/FixedWindowExponentiator.h"
#include "Cryptography/PublicKey/MontgomeryExponentiator.h"

namespace ZARNBase {
std::unique_ptr<BlockCipher> BaseProvider::FindBlockCipher(const SCANName& request, AlgorithmFactory&) const
{
    return FindBaseBlockCipher(request);
}

std::unique_ptr<HashFunction> BaseProvider::FindHashFunction(const SCANName& request, AlgorithmFactory&) const
{
    return FindBaseHashFunction(request);
}

std::unique_ptr<MessageAuthenticationCode> BaseProvider::FindMAC(const SCANName& request,
                                                                 AlgorithmFactory& factory) const
{
    return FindBaseMAC(request, factory);
}

std::unique_ptr<PBKDF> BaseProvider::FindPBKDF(const SCANName& request, AlgorithmFactory& factory) const
{
    return FindBasePBKDF(request, factory);
}

std::unique_ptr<ModularExponentiator> BaseProvider::ModularExponentiator(const BigInteger& modulus,
                                                                         uint32_t hints) const
{
    if (modulus.IsOdd()) return std::make_unique<MontgomeryExponentiator>(modulus, hints);
    return std::make_unique<FixedWindowExponentiator>(modulus, hints);
}

std::unique_ptr<KeyedProcessor> BaseProvider::CipherModeProcessor(std::string_view name, CipherDirection direction,
                                                                  AlgorithmFactory& factory) const
{
    return FindCipherProcessor(name, direction, factory);
}

} // namespace ZARNBase
