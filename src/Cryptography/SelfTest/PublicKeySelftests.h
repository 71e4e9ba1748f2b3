#pragma once

#include "Cryptography/SelfTest/PublicKeyVectors.h"

// A wrong answer is a SelftestFailure; any other failure passes through as it is.

namespace ZARNBase {

class AlgorithmFactory;

/// Runs one ECDSA and one ECDH test on secp192r1; with `full`, every vector. The tests go through the front ends, which
/// ask the global state's factory. Only a full run needs the global generator.
void RunPublicKeySelftests(AlgorithmFactory& factory, bool full);

void RSAKAT(const RSAVector& vector);
void DSAKAT(const DSAVector& vector);
void ECDSAKAT(const ECDSAVector& vector);
void DHKAT(const DHVector& vector);
void ECDHKAT(const ECDHVector& vector);

} // namespace ZARNBase
