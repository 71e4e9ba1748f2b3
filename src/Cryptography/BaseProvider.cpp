/*
 * Answers requests for algorithms with the library's own implementations. Requests by name are
 * passed on to the lookup functions of each algorithm family. Requests by key try the supported
 * key classes in turn through IfKeyIs and end in null if none fits. The exponentiator depends on
 * the modulus alone, with the hints handed on unchanged.
 */
#include "Cryptography/BaseProvider.h"

#include "Cryptography/Cipher/BlockCipherLookup.h"
#include "Cryptography/Cipher/CipherFactory.h"
#include "Cryptography/Cipher/PBKDFLookup.h"
#include "Cryptography/Hash/HashLookup.h"
#include "Cryptography/KeyAgreement/DHKeyAgreeOperation.h"
#include "Cryptography/KeyAgreement/ECDH.h"
#include "Cryptography/MAC/MACLookup.h"
#include "Cryptography/PublicKey/FixedWindowExponentiator.h"
#include "Cryptography/PublicKey/MontgomeryExponentiator.h"
#include "Cryptography/Signature/DSAOperations.h"
#include "Cryptography/Signature/ECDSA.h"
#include "Cryptography/Signature/RSAOperations.h"

namespace ZARNBase {
namespace {

/// A new `Operation` over the key if its run-time class is, or derives from, `Key`.
template <class Operation, class Key, class Given>
std::unique_ptr<Operation> IfKeyIs(const Given& key)
{
    // A cast of a pointer gives null on a mismatch, where a cast of a reference would throw;
    // callers rely on that null to try the next class.
    const auto* typed = dynamic_cast<const Key*>(&key);
    return typed ? std::make_unique<Operation>(*typed) : nullptr;
}

} // namespace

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

// The method has the same name as its return type. Out here the return type is looked up before
// the class scope opens, so it needs no qualification, unlike in the class.
std::unique_ptr<ModularExponentiator> BaseProvider::ModularExponentiator(const BigInteger& modulus,
                                                                         uint32_t hints) const
{
    // Montgomery reduction divides by a power of two modulo the modulus, which requires an odd
    // one. A modulus of 15 therefore takes this branch, while 16 falls through to the fixed-window
    // engine.
    if (modulus.IsOdd()) return std::make_unique<MontgomeryExponentiator>(modulus, hints);
    return std::make_unique<FixedWindowExponentiator>(modulus, hints);
}

std::unique_ptr<KeyedProcessor> BaseProvider::CipherModeProcessor(std::string_view name, CipherDirection direction,
                                                                  AlgorithmFactory& factory) const
{
    return FindCipherProcessor(name, direction, factory);
}

std::unique_ptr<PublicKeyOperations::KeyAgreement> BaseProvider::KeyAgreementOperation(const PrivateKey& key) const
{
    // A null result is false here, so a key of another class falls through to the ECDH attempt,
    // whose null is then the final answer.
    if (auto operation = IfKeyIs<DHKeyAgreeOperation, DHPrivateKey>(key)) return operation;
    return IfKeyIs<ECDHKeyAgreeOperation, ECDHPrivateKey>(key);
}

std::unique_ptr<PublicKeyOperations::Signature> BaseProvider::SignatureOperation(const PrivateKey& key) const
{
    // The first class that fits decides. A new key type needs its own line in this chain, and a
    // class derived from a listed one must be tried before its base to get an operation of its
    // own.
    if (auto operation = IfKeyIs<RSAPrivateOperation, RSAPrivateKey>(key)) return operation;
    if (auto operation = IfKeyIs<DSASignatureOperation, DSAPrivateKey>(key)) return operation;
    return IfKeyIs<ECDSASignatureOperation, ECDSAPrivateKey>(key);
}

std::unique_ptr<PublicKeyOperations::Verification> BaseProvider::VerificationOperation(const PublicKey& key) const
{
    if (auto operation = IfKeyIs<RSAPublicOperation, RSAPublicKey>(key)) return operation;
    if (auto operation = IfKeyIs<DSAVerificationOperation, DSAPublicKey>(key)) return operation;
    return IfKeyIs<ECDSAVerificationOperation, ECDSAPublicKey>(key);
}

std::unique_ptr<PublicKeyOperations::Encryption> BaseProvider::EncryptionOperation(const PublicKey& key) const
{
    // The class that verifies RSA signatures also encrypts; DSA and ECDSA keys have no encryption
    // and yield null.
    return IfKeyIs<RSAPublicOperation, RSAPublicKey>(key);
}

std::unique_ptr<PublicKeyOperations::Decryption> BaseProvider::DecryptionOperation(const PrivateKey& key) const
{
    // Likewise shares its class with RSA signing.
    return IfKeyIs<RSAPrivateOperation, RSAPrivateKey>(key);
}

} // namespace ZARNBase
