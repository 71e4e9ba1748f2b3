/*
 * Matches the algorithm name of a request exactly against a fixed list and hands the caller a new
 * cipher that it owns and has yet to key.
 */
#include "Cryptography/Cipher/BlockCipherLookup.h"

#include "Common/Algorithms/SCANName.h"
#include "Cryptography/Cipher/AES.h"
#include "Cryptography/Cipher/DES.h"
#include "Cryptography/Cipher/GOST28147.h"

namespace ZARNBase {

std::unique_ptr<BlockCipher> FindBaseBlockCipher(const SCANName& request)
{
    const std::string& name = request.AlgorithmName();
    if (name == "AES-128") return std::make_unique<AES128>();
    if (name == "AES-192") return std::make_unique<AES192>();
    if (name == "AES-256") return std::make_unique<AES256>();
    if (name == "DES") return std::make_unique<DES>();
    if (name == "TDEA") return std::make_unique<TDEA>();
    // The one cipher here that reads an argument of the request, which picks its S-box.
    if (name == "GOST28147") return std::make_unique<GOST28147>(GOST28147SBox(request.ArgOr(0, "")));
    return nullptr;
}

} // namespace ZARNBase
