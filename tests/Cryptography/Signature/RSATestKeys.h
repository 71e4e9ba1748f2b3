#pragma once

#include "Cryptography/PublicKey/RSAKey.h"
#include "Support/OpenSSL.h"

/// RSA keys that OpenSSL made, one for each size, kept for the run because making them is slow.
const EVP_PKEY* OpenSSLRSAKey(unsigned bits);

/// A value of an OpenSSL key, such as "n", "e", "d" or "rsa-factor1", as big-endian bytes.
ByteVector KeyValue(const EVP_PKEY* key, const char* name);

/// The PKCS #1 RSAPrivateKey and RSAPublicKey structures that OpenSSL writes.
ByteVector OpenSSLPrivateKeyBits(const EVP_PKEY* key);
ByteVector OpenSSLPublicKeyBits(const EVP_PKEY* key);

/// The same key in our classes, read from OpenSSL's PKCS #1 structure.
std::unique_ptr<ZARNBase::RSAPrivateKey> OurRSAKey(const EVP_PKEY* key);

/// The key that our RSAPrivateKey holds, read by OpenSSL from its PKCS #1 structure.
OpenSSL::Ptr<EVP_PKEY> ToOpenSSL(const ZARNBase::RSAPrivateKey& key);
