/*
 * Makes certificates with OpenSSL alone from a short specification, so that tests can read them
 * with our library. TestKey supplies keys that live as long as the run, and OpenSSLCertificate
 * fills in the fields, adds the extensions and signs last. The signature covers all that was set
 * before, so a new field has to be set ahead of it.
 */
#include "Certificates/X509/OpenSSLCertificates.h"

#include <openssl/rsa.h>
#include <openssl/x509v3.h>

#include <map>
#include <sstream>

namespace {

/// From "/C=DE/CN=Test CA".
OpenSSL::Ptr<X509_NAME> NameOf(const std::string& text)
{
    auto name = OpenSSL::Own(X509_NAME_new());
    std::stringstream parts(text);
    std::string part;
    // The leading slash yields an empty first part, which is skipped: "/C=DE/CN=Test CA" gives "",
    // "C=DE" and "CN=Test CA". A value therefore cannot contain a slash.
    while (std::getline(parts, part, '/')) {
        if (part.empty()) continue;
        const size_t equals = part.find('=');
        const std::string value = part.substr(equals + 1);
        OpenSSL::Check(X509_NAME_add_entry_by_txt(name.get(), part.substr(0, equals).c_str(), MBSTRING_UTF8,
                                                  reinterpret_cast<const uint8_t*>(value.data()),
                                                  static_cast<int>(value.size()), -1, 0));
    }
    return name;
}

} // namespace

EVP_PKEY* TestKey(const std::string& kind)
{
    static std::map<std::string, OpenSSL::Ptr<EVP_PKEY>> keys;
    // The first request for a kind inserts a null owner, which the next line fills. The map keeps
    // the key, so callers must not free what they get.
    auto& key = keys[kind];
    // Every kind but "RSA" is handed to OpenSSL as the name of a curve.
    if (!key) key = OpenSSL::Own(kind == "RSA" ? EVP_RSA_gen(2048) : EVP_EC_gen(kind.c_str()));
    return key.get();
}

ByteVector OpenSSLCertificate(const CertificateSpec& spec)
{
    auto certificate = OpenSSL::Own(X509_new());
    X509* x = certificate.get();
    OpenSSL::Check(X509_set_version(x, spec.version));
    OpenSSL::Check(ASN1_INTEGER_set(X509_get_serialNumber(x), spec.serial));
    OpenSSL::Check(X509_set_subject_name(x, NameOf(spec.subject).get()));
    OpenSSL::Check(X509_set_issuer_name(x, NameOf(spec.issuer.empty() ? spec.subject : spec.issuer).get()));
    // Both ends are fixed seconds since 1970, so the validity does not depend on the day of the
    // run.
    OpenSSL::Check(ASN1_TIME_set(X509_getm_notBefore(x), 1700000000) != nullptr);
    OpenSSL::Check(ASN1_TIME_set(X509_getm_notAfter(x), 2000000000) != nullptr);
    OpenSSL::Check(X509_set_pubkey(x, spec.key));

    X509V3_CTX context;
    // The certificate stands for subject and issuer here, even when another key signs. Values
    // derived from the key, such as a "hash" identifier, need the public key to be set already.
    X509V3_set_ctx(&context, x, x, nullptr, nullptr, 0);
    for (const auto& [name, value] : spec.extensions) {
        X509_EXTENSION* extension = X509V3_EXT_conf(nullptr, &context, name.c_str(), value.c_str());
        if (!extension) throw std::invalid_argument("OpenSSL refuses the extension " + name + " = " + value);
        // X509_add_ext stores a copy, so the extension is still ours to free.
        OpenSSL::Check(X509_add_ext(x, extension, -1));
        X509_EXTENSION_free(extension);
    }

    EVP_PKEY* signer = spec.issuerKey ? spec.issuerKey : spec.key;
    auto digest = OpenSSL::Own(EVP_MD_CTX_new());
    EVP_PKEY_CTX* keyContext = nullptr;
    const EVP_MD* md = EVP_get_digestbyname(spec.digest.c_str());
    OpenSSL::Check(EVP_DigestSignInit(digest.get(), &keyContext, md, nullptr, signer));
    // The mask hash is set apart from the digest, so a test can ask for two that differ. The
    // padding has to be PSS before the other two settings are accepted.
    if (!spec.pssMaskDigest.empty()) {
        OpenSSL::Check(EVP_PKEY_CTX_set_rsa_padding(keyContext, RSA_PKCS1_PSS_PADDING));
        OpenSSL::Check(EVP_PKEY_CTX_set_rsa_mgf1_md(keyContext, EVP_get_digestbyname(spec.pssMaskDigest.c_str())));
        OpenSSL::Check(EVP_PKEY_CTX_set_rsa_pss_saltlen(keyContext, spec.pssSaltLength));
    }
    OpenSSL::Check(X509_sign_ctx(x, digest.get()));
    return OpenSSL::Encode(i2d_X509, x);
}
