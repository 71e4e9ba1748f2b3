/*
 * Builds a key derivation from a textual name, creating the hash that the name's argument asks
 * for.
 */
#include "Cryptography/KeyAgreement/KDF.h"

#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Algorithms/SCANName.h"
#include "Cryptography/KeyAgreement/HashKDF.h"
#include "Cryptography/KeyAgreement/X942PRF.h"

namespace ZARNBase {

std::unique_ptr<KDF> GetKDF(std::string_view name)
{
    const SCANName request(name);
    const std::string& method = request.AlgorithmName();
    // Tested before the argument count, so arguments to "Raw" make no difference.
    if (method == "Raw") return nullptr;

    if (request.ArgCount() == 1) {
        if (method == "KDF1") return std::make_unique<KDF1>(GetHashFunction(request.Arg(0)));
        if (method == "KDF2") return std::make_unique<KDF2>(GetHashFunction(request.Arg(0)));
        if (method == "X942-PRF") return std::make_unique<X942PRF>(request.Arg(0));
    }
    // A known method with a wrong number of arguments, such as "KDF1" alone, ends here too.
    throw AlgorithmNotFound(name);
}

} // namespace ZARNBase
