/*
 * Holds what the signature encodings share: verification by encoding again, a comparison that
 * tolerates lost leading zeros, and the step from a name to an encoding object. Verify goes
 * through TryEncode into the subclass's own Encode, so a new encoding has to supply only that
 * unless the default comparison does not suit it.
 */
#include "Cryptography/Signature/EMSA.h"

#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Algorithms/SCANName.h"
#include "Cryptography/Signature/EMSA1.h"
#include "Cryptography/Signature/EMSA2.h"
#include "Cryptography/Signature/EMSA3.h"
#include "Cryptography/Signature/EMSA4.h"
#include "Cryptography/Signature/NoRandomNumberGenerator.h"

namespace ZARNBase {

bool EMSA::Verify(ByteSpan coded, ByteSpan raw, size_t keyBits)
{
    const std::optional<SecureBuffer> expected = TryEncode(raw, keyBits);
    return expected && BuffersEqual(*expected, coded);
}

// Only an EncodingError becomes an empty result, which Verify answers with false; exceptions of
// other types reach the caller.
std::optional<SecureBuffer> EMSA::TryEncode(ByteSpan raw, size_t keyBits)
{
    try {
        NoRandomNumberGenerator noGenerator;
        return Encode(raw, keyBits, noGenerator);
    } catch (const EncodingError&) {
        return std::nullopt;
    }
}

bool EqualsZeroPadded(ByteSpan padded, ByteSpan bytes)
{
    // Keeps the subtraction below from wrapping around.
    if (padded.size() < bytes.size()) return false;
    // For 00 00 12 against 12, 3 - 1 = 2 zeros go in front of 12, and the two are equal.
    return BuffersEqual(padded, Concatenate({SecureBuffer(padded.size() - bytes.size()), bytes}));
}

std::unique_ptr<EMSA> GetEMSA(std::string_view name)
{
    const SCANName request(name);
    const auto is = [&](std::string_view method, size_t arguments) {
        return request.AlgorithmName() == method && request.ArgCount() == arguments;
    };
    // A lambda, so that Arg(0) is read only once a branch has matched the argument count.
    const auto hash = [&] { return GetHashFunction(request.Arg(0)); };

    if (is("Raw", 0)) return std::make_unique<EMSARaw>();
    if (is("EMSA1", 1)) return std::make_unique<EMSA1>(hash());
    if (is("EMSA1BSI", 1)) return std::make_unique<EMSA1BSI>(hash());
    if (is("EMSA2", 1)) return std::make_unique<EMSA2>(hash());
    // Has to come before the general EMSA3 line, which would look for a hash function named Raw.
    if (is("EMSA3", 1) && request.Arg(0) == "Raw") return std::make_unique<EMSA3Raw>();
    if (is("EMSA3", 1)) return std::make_unique<EMSA3>(hash());
    if (is("EMSA4", 1) || (is("EMSA4", 2) && request.Arg(1) == "MGF1")) return std::make_unique<EMSA4>(hash());
    if (is("EMSA4", 3)) return std::make_unique<EMSA4>(hash(), request.ArgAsU32(2, 0));
    throw AlgorithmNotFound(name);
}

} // namespace ZARNBase
