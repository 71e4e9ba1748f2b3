#include "Common/Algorithms/Provider.h"

#include "Common/Algorithms/BlockCipher.h"
#include "Common/Algorithms/HashFunction.h"
#include "Common/Algorithms/KeyedProcessor.h"
#include "Common/Algorithms/MessageAuthenticationCode.h"
#include "Common/Algorithms/ModularExponentiator.h"
#include "Common/Algorithms/PBKDF.h"
#include "Common/Algorithms/PublicKeyOperations.h"
#include "Common/Algorithms/StreamCipher.h"

namespace ZARNBase {

std::unique_ptr<BlockCipher> Provider::FindBlockCipher(const SCANName&, AlgorithmFactory&) const
{
    return nullptr;
}

std::unique_ptr<StreamCipher> Provider::FindStreamCipher(const SCANName&, AlgorithmFactory&) const
{
    return nullptr;
}

std::unique_ptr<HashFunction> Provider::FindHashFunction(const SCANName&, AlgorithmFactory&) const
{
    return nullptr;
}

std::unique_ptr<MessageAuthenticationCode> Provider::FindMAC(const SCANName&, AlgorithmFactory&) const
{
    return nullptr;
}

std::unique_ptr<PBKDF> Provider::FindPBKDF(const SCANName&, AlgorithmFactory&) const
{
    return nullptr;
}

std::unique_ptr<ModularExponentiator> Provider::ModularExponentiator(const BigInteger&, uint32_t) const
{
    return nullptr;
}

std::unique_ptr<KeyedProcessor> Provider::CipherModeProcessor(std::string_view, CipherDirection,
                                                              AlgorithmFactory&) const
{
    return nullptr;
}

std::unique_ptr<PublicKeyOperations::KeyAgreement> Provider::KeyAgreementOperation(const PrivateKey&) const
{
    return nullptr;
}

std::unique_ptr<PublicKeyOperations::Signature> Provider::SignatureOperation(const PrivateKey&) const
{
    return nullptr;
}

std::unique_ptr<PublicKeyOperations::Verification> Provider::VerificationOperation(const PublicKey&) const
{
    return nullptr;
}

std::unique_ptr<PublicKeyOperations::Encryption> Provider::EncryptionOperation(const PublicKey&) const
{
    return nullptr;
}

std::unique_ptr<PublicKeyOperations::Decryption> Provider::DecryptionOperation(const PrivateKey&) const
{
    return nullptr;
}

} // namespace ZARNBase
