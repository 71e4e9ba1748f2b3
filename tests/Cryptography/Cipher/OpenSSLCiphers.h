#pragma once

#include "Support/Hex.h"

#include <string>

// OpenSSL's ciphers as the oracle of these tests.

/// The name of OpenSSL's cipher for one of ours with a key of that length, without the mode: "AES-128", "DES",
/// "DES-EDE" (two keys) or "DES-EDE3".
std::string OpenSSLCipherName(const std::string& ours, size_t keyLength);

/// Whether OpenSSL offers a cipher such as "DES-CBC"; single DES comes from its legacy provider, loaded on first use.
bool OpenSSLHas(const std::string& name);

struct OpenSSLOptions {
    bool pkcs7 = false;
    /// "CS3" for ciphertext stealing on a "-CBC-CTS" cipher.
    const char* ctsMode = nullptr;
};

/// One message through OpenSSL's cipher. Throws if OpenSSL refuses it.
ByteVector OpenSSLCrypt(const std::string& name, ByteView key, ByteView iv, ByteView in, bool encrypt,
                        OpenSSLOptions options = {});
