#pragma once

#include "Support/OpenSSL.h"

#include <string>
#include <vector>

/// Keys made once for the run: "P-256", "RSA" (2048 bits).
EVP_PKEY* TestKey(const std::string& kind);

/// What OpenSSL writes into a certificate that it signs.
struct CertificateSpec {
    EVP_PKEY* key = nullptr; ///< The subject's; the signer's too, unless `issuerKey` is set.
    EVP_PKEY* issuerKey = nullptr;
    std::string subject = "/C=DE/CN=Test CA";
    std::string issuer = {}; ///< The subject's if empty.
    long version = 2;        ///< The raw field: 0 is version 1.
    long serial = 4660;
    /// As openssl x509 -extfile writes them, such as {"basicConstraints", "critical,CA:TRUE"}.
    std::vector<std::pair<std::string, std::string>> extensions = {};
    std::string digest = "SHA256";
    /// RSASSA-PSS with MGF1 over this hash, and a salt of this length, unless empty.
    std::string pssMaskDigest = {};
    int pssSaltLength = 32;
};

ByteVector OpenSSLCertificate(const CertificateSpec& spec);
