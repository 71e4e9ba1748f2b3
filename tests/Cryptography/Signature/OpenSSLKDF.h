#pragma once

#include "Support/Hex.h"

#include <string>

/// The key derivations of OpenSSL, by the names of its hashes ("SHA1", "SHA256").

/// ANSI X9.63: Hash(secret || counter || info) for counters from 1, which is KDF2 of IEEE 1363a.
ByteVector OpenSSLX963KDF(const std::string& hash, size_t length, ByteView secret, ByteView info);

/// ANSI X9.42 with its DER OtherInfo (RFC 2631), for a key wrap algorithm that OpenSSL names, such as "AES-128-WRAP".
ByteVector OpenSSLX942KDF(size_t length, ByteView secret, const std::string& keyWrap, ByteView partyAInfo);
