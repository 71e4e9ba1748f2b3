/*
 * Computes reference key derivations with OpenSSL's EVP_KDF. Both public functions describe their
 * input as OSSL_PARAM entries and pass them to Derive, which fetches the algorithm, ends the list
 * and runs it. The entries hold pointers and not copies, so the caller's buffers must live until
 * Derive returns.
 */
#include "OpenSSLKDF.h"

#include "Support/OpenSSL.h"

#include <openssl/core_names.h>
#include <openssl/kdf.h>

#include <vector>

namespace {

struct Free {
    void operator()(EVP_KDF* kdf) const { EVP_KDF_free(kdf); }
    void operator()(EVP_KDF_CTX* context) const { EVP_KDF_CTX_free(context); }
};

// Takes the parameters by value because it appends the end marker to them.
ByteVector Derive(const char* name, size_t length, std::vector<OSSL_PARAM> parameters)
{
    if (length == 0) return {}; // which OpenSSL refuses to derive
    const std::unique_ptr<EVP_KDF, Free> kdf(EVP_KDF_fetch(nullptr, name, nullptr));
    OpenSSL::Check(kdf != nullptr);
    const std::unique_ptr<EVP_KDF_CTX, Free> context(EVP_KDF_CTX_new(kdf.get()));
    OpenSSL::Check(context != nullptr);
    // OpenSSL reads the array up to this marker, so it has to come last.
    parameters.push_back(OSSL_PARAM_construct_end());
    ByteVector out(length);
    OpenSSL::Check(EVP_KDF_derive(context.get(), out.data(), out.size(), parameters.data()));
    return out;
}

OSSL_PARAM Octets(const char* key, ByteView bytes)
{
    return OSSL_PARAM_construct_octet_string(key, const_cast<uint8_t*>(bytes.data()), bytes.size());
}

/// OpenSSL keeps the pointer, so the text must outlive the derivation.
OSSL_PARAM Text(const char* key, const char* text)
{
    // Length 0 makes OpenSSL measure the text with strlen, so it must end in a null character.
    return OSSL_PARAM_construct_utf8_string(key, const_cast<char*>(text), 0);
}

} // namespace

ByteVector OpenSSLX963KDF(const std::string& hash, size_t length, ByteView secret, ByteView info)
{
    return Derive("X963KDF", length,
                  {Text(OSSL_KDF_PARAM_DIGEST, hash.c_str()), Octets(OSSL_KDF_PARAM_KEY, secret),
                   Octets(OSSL_KDF_PARAM_INFO, info)});
}

ByteVector OpenSSLX942KDF(size_t length, ByteView secret, const std::string& keyWrap, ByteView partyAInfo)
{
    std::vector<OSSL_PARAM> parameters{Text(OSSL_KDF_PARAM_DIGEST, "SHA1"), Octets(OSSL_KDF_PARAM_KEY, secret),
                                       Text(OSSL_KDF_PARAM_CEK_ALG, keyWrap.c_str())};
    // The party info is optional in OtherInfo; when empty it is left out instead of being passed
    // as an empty string.
    if (!partyAInfo.empty()) parameters.push_back(Octets(OSSL_KDF_PARAM_UKM, partyAInfo));
    return Derive("X942KDF-ASN1", length, parameters);
}
