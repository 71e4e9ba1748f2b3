#pragma once

#include "Support/Hex.h"

#include <openssl/bn.h>
#include <openssl/cms.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <memory>

/// The independent oracle of the tests, and the reference of the benchmark.
namespace OpenSSL {

struct Free {
    /// Times and the other string types of OpenSSL are all ASN1_STRING.
    void operator()(ASN1_STRING* object) const { ASN1_STRING_free(object); }
    void operator()(BIGNUM* object) const { BN_free(object); }
    void operator()(BIO* object) const { BIO_free(object); }
    void operator()(BN_CTX* object) const { BN_CTX_free(object); }
    void operator()(CMS_ContentInfo* object) const { CMS_ContentInfo_free(object); }
    void operator()(EC_GROUP* object) const { EC_GROUP_free(object); }
    void operator()(EC_POINT* object) const { EC_POINT_free(object); }
    void operator()(ECDSA_SIG* object) const { ECDSA_SIG_free(object); }
    void operator()(EVP_CIPHER_CTX* object) const { EVP_CIPHER_CTX_free(object); }
    void operator()(EVP_MAC* object) const { EVP_MAC_free(object); }
    void operator()(EVP_MAC_CTX* object) const { EVP_MAC_CTX_free(object); }
    void operator()(EVP_MD_CTX* object) const { EVP_MD_CTX_free(object); }
    void operator()(EVP_PKEY* object) const { EVP_PKEY_free(object); }
    void operator()(EVP_PKEY_CTX* object) const { EVP_PKEY_CTX_free(object); }
    void operator()(OSSL_PARAM* object) const { OSSL_PARAM_free(object); }
    void operator()(OSSL_PARAM_BLD* object) const { OSSL_PARAM_BLD_free(object); }
    void operator()(PKCS12* object) const { PKCS12_free(object); }
    void operator()(PKCS8_PRIV_KEY_INFO* object) const { PKCS8_PRIV_KEY_INFO_free(object); }
    void operator()(X509* object) const { X509_free(object); }
    void operator()(X509_CRL* object) const { X509_CRL_free(object); }
    void operator()(X509_NAME* object) const { X509_NAME_free(object); }
    void operator()(X509_REQ* object) const { X509_REQ_free(object); }
    void operator()(X509_SIG* object) const { X509_SIG_free(object); }
    void operator()(X509_STORE* object) const { X509_STORE_free(object); }
    void operator()(X509_STORE_CTX* object) const { X509_STORE_CTX_free(object); }
};

template <class T>
using Ptr = std::unique_ptr<T, Free>;

/// The place of a call; Clang 14 has no std::source_location.
struct Location {
    Location(const char* inFile = __builtin_FILE(), int atLine = __builtin_LINE()) : file(inFile), line(atLine) {}

    const char* file;
    int line;
};

/// Throws, with OpenSSL's reason, unless a call's result is positive.
void Check(long result, Location where = {});

/// Owns what OpenSSL made; throws if that is null.
template <class T>
Ptr<T> Own(T* object, Location where = {})
{
    Check(object != nullptr, where);
    return Ptr<T>(object);
}

/// As in Encode(i2d_X509, certificate.get()).
template <class Write, class T>
ByteVector Encode(Write write, T* object)
{
    const int size = write(object, nullptr);
    Check(size);
    ByteVector der(static_cast<size_t>(size));
    uint8_t* out = der.data();
    write(object, &out);
    return der;
}

/// As in Decode(d2i_X509, der); null if OpenSSL refuses the bytes.
template <class T>
Ptr<T> Decode(T* (*read)(T**, const uint8_t**, long), ByteView der)
{
    const uint8_t* in = der.data();
    return Ptr<T>(read(nullptr, &in, static_cast<long>(der.size())));
}

Ptr<BIGNUM> Number(ByteView bigEndian);
/// Big-endian, with zeros in front up to `size`.
ByteVector BytesOf(const BIGNUM* number, size_t size = 0);

/// `hash` is a name such as "SHA-256".
ByteVector Digest(const std::string& hash, ByteView message);

} // namespace OpenSSL
