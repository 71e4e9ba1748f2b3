/*
 * Maps a parsed request to a MAC object, having the factory make the cipher or hash inside it. An
 * unknown MAC name gives null instead of an exception.
 */
#include "Cryptography/MAC/MACLookup.h"

#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Algorithms/SCANName.h"
#include "Cryptography/MAC/CBCMAC.h"
#include "Cryptography/MAC/CMAC.h"
#include "Cryptography/MAC/HMAC.h"
#include "Cryptography/MAC/X919MAC.h"

namespace ZARNBase {

std::unique_ptr<MessageAuthenticationCode> FindBaseMAC(const SCANName& request, AlgorithmFactory& factory)
{
    const std::string& name = request.AlgorithmName();
    // X9.19 is defined over DES alone, so its argument is not read.
    if (name == "X919-MAC") return std::make_unique<X919MAC>(factory.MakeBlockCipher("DES"));
    // Placed after X9.19, which needs no argument. The others take exactly one, so "HMAC" alone
    // gives null.
    if (request.ArgCount() != 1) return nullptr;
    if (name == "CBC-MAC") return std::make_unique<CBCMAC>(factory.MakeBlockCipher(request.Arg(0)));
    if (name == "CMAC") return std::make_unique<CMAC>(factory.MakeBlockCipher(request.Arg(0)));
    if (name == "HMAC") return std::make_unique<HMAC>(factory.MakeHashFunction(request.Arg(0)));
    return nullptr;
}

} // namespace ZARNBase
