/*
 * Builds a key derivation object from a parsed name, with its MAC or hash taken from the given
 * factory. A scheme name it does not know, such as "PBKDF1", gives null rather than an exception.
 */
#include "Cryptography/Cipher/PBKDFLookup.h"

#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Algorithms/SCANName.h"
#include "Common/Runtime/Text.h"
#include "Cryptography/Cipher/PKCS12PBKDF.h"
#include "Cryptography/Cipher/PKCS52PBKDF.h"

namespace ZARNBase {

std::unique_ptr<PBKDF> FindBasePBKDF(const SCANName& request, AlgorithmFactory& factory)
{
    // Both schemes take exactly one argument, the inner algorithm.
    if (request.ArgCount() != 1) return nullptr;
    const std::string& argument = request.Arg(0);
    if (request.AlgorithmName() == "PBKDF2") {
        // "PBKDF2(CMAC(AES-128))" names its MAC; "PBKDF2(SHA-1)" names the hash of an HMAC.
        if (const MessageAuthenticationCode* mac = factory.PrototypeMAC(argument)) {
            return std::make_unique<PKCS52PBKDF>(mac->Clone());
        }
        // The argument was no MAC by itself: "SHA-1" becomes "HMAC(SHA-1)".
        return std::make_unique<PKCS52PBKDF>(factory.MakeMAC(Join({"HMAC(", argument, ")"})));
    }
    if (request.AlgorithmName() == "PBKDF-PKCS12") {
        return std::make_unique<PKCS12PBKDF>(factory.MakeHashFunction(argument));
    }
    return nullptr;
}

} // namespace ZARNBase
