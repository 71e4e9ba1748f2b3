#pragma once

#include "Common/Pipes/Processor.h"
#include "Cryptography/SelfTest/SymmetricVectors.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

// Each test runs its vector once for every provider that offers the algorithm. A wrong answer is a SelftestFailure;
// any other failure passes through as it is. An algorithm that no provider offers is not tested.

namespace ZARNBase {

class AlgorithmFactory;
class SCANName;

/// Fields "Input", "Output", "Key", "IV"; for a generator "Key", "Seed", "Time", "Output". Inputs and outputs are
/// upper-case hex. A field that is not set reads as empty.
using KATVector = std::map<std::string, std::string, std::less<>>;
/// Whether each provider passed, by provider name.
using KATResults = std::map<std::string, bool, std::less<>>;

/// The block ciphers in ECB, CBC, CFB and OFB, the hashes, the MACs and the DSTU 4145 generator, in that order.
void RunSymmetricSelftests(AlgorithmFactory& factory);

/// Four runs, one a mode; GOST 28147-89 in ECB alone.
void CipherModeKAT(AlgorithmFactory& factory, const CipherModeVector& vector);
void HashKAT(AlgorithmFactory& factory, const HashVector& vector);
void MACKAT(AlgorithmFactory& factory, const MACVector& vector);
/// Checked under "PRNG-DSTU4145(cipher)".
void PRNGKAT(AlgorithmFactory& factory, const PRNGVector& vector);

/// Hashes, MACs, stream ciphers, or a block cipher in the request's mode and padding, which must also decrypt the
/// output back to the input. \throws InvalidIVLength if the mode takes neither the given IV nor none.
KATResults RunSymmetricKAT(const SCANName& request, const KATVector& vector, AlgorithmFactory& factory);
KATResults RunPRNGKAT(const SCANName& request, const KATVector& vector, AlgorithmFactory& factory);

/// Whether `processor` turns `input` into `expected`; both are hex, and `expected` matches only in upper case.
bool ProcessorKAT(std::unique_ptr<Processor> processor, std::string_view input, std::string_view expected);

/// \throws SelftestFailure naming the first provider, by name, that failed.
void CheckKATResults(std::string_view name, const KATResults& results);

} // namespace ZARNBase
