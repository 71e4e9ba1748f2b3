#pragma once

#include "Cryptography/PublicKey/PublicKey.h"
#include "Support/OpenSSL.h"

#include <memory>

/// Keys that OpenSSL made, kept for the run: "DSA" (2048 bits, q of 256), "DH" (X9.42, the 2048-bit group of
/// RFC 5114 with a 256-bit subgroup) or the name of an elliptic curve such as "brainpoolP256r1".
const EVP_PKEY* OpenSSLKey(const std::string& kind);

/// The DER SubjectPublicKeyInfo that OpenSSL writes.
ByteVector OpenSSLPublicKeyInfo(const EVP_PKEY* key);
/// null if OpenSSL refuses the bytes.
OpenSSL::Ptr<EVP_PKEY> OpenSSLReadPublicKeyInfo(ByteView der);

/// The two fields of the PKCS #8 PrivateKeyInfo that OpenSSL writes.
struct PrivateKeyFields {
    ZARNBase::AlgorithmIdentifier algorithm;
    ByteVector keyBits;
};
PrivateKeyFields OpenSSLPrivateKeyFields(const EVP_PKEY* key);
/// OpenSSL's key from a PKCS #8 PrivateKeyInfo of these fields; null if it refuses them.
OpenSSL::Ptr<EVP_PKEY> OpenSSLReadPrivateKey(const ZARNBase::AlgorithmIdentifier& algorithm, ByteView keyBits);

/// Our key from OpenSSL's PKCS #8 fields, through the key factory; fails the test if the factory gives null.
std::unique_ptr<ZARNBase::PrivateKey> OurPrivateKey(const EVP_PKEY* key);
