#pragma once

#include "Certificates/CVC/CVCCertificate.h"
#include "Cryptography/PublicKey/PublicKey.h"
#include "Support/Cases.h"

#include <memory>

// What the tests of card-verifiable certificates share.

/// Seconds at 00:00:00 UTC of the date.
int64_t Day(int year, unsigned month, unsigned day);

/// The chains of cv-chains.txt, made by another tool.
struct ForeignChain {
    std::string name;
    ByteVector cvca, dv, inspectionSystem;
};
const std::vector<ForeignChain>& ForeignChains();

/// A key pair of the tests, made once for the run: "brainpoolP256r1", "secp256r1", "brainpoolP384r1" or "RSA".
const ZARNBase::PrivateKey& TestKey(const std::string& kind, int number = 0);

/// The contents of data object 7F49 with one object replaced, dropped (empty replacement) or added at the end.
ByteVector WithKeyObject(ByteView contents, uint8_t tag, ByteView replacement);
