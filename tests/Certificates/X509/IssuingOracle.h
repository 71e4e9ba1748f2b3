#pragma once

#include "Cryptography/PublicKey/PublicKey.h"
#include "Support/OpenSSL.h"

#include <openssl/pem.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

// What the tests of CRLs, requests and their creation share: keys held by both libraries, and OpenSSL's making of
// the objects that we read.

/// Owners of what Support/OpenSSL.h does not free.
struct FreeMore {
    void operator()(ASN1_TIME* object) const { ASN1_TIME_free(object); }
    void operator()(X509_EXTENSION* object) const { X509_EXTENSION_free(object); }
    void operator()(X509_REVOKED* object) const { X509_REVOKED_free(object); }
};
template <class T>
using OwnedBy = std::unique_ptr<T, FreeMore>;

/// A key pair that we hold, and OpenSSL holds too.
struct SharedKey {
    std::unique_ptr<ZARNBase::PrivateKey> ours;
    OpenSSL::Ptr<EVP_PKEY> theirs;
};

/// Made once for the run: "RSA" (2048 bits) and "ECDSA" (brainpoolP256r1, written by its OID), and "RSA 2" and
/// "ECDSA 2", different keys of the same kinds.
const SharedKey& KeyPair(const std::string& kind);

/// Our public key from OpenSSL's.
std::unique_ptr<ZARNBase::PublicKey> OurPublicKey(EVP_PKEY* key);

/// A context for X509_sign_ctx and its kin: SHA-256, and for an RSA key with `pss` RSASSA-PSS with a salt of 32 bytes.
OpenSSL::Ptr<EVP_MD_CTX> SigningContext(EVP_PKEY* key, bool pss = false, const EVP_MD* digest = EVP_sha256());

/// A name of these (short name, UTF-8 value) pairs, each its own RDN, in this order.
OpenSSL::Ptr<X509_NAME> NameOf(std::initializer_list<std::pair<const char*, const char*>> attributes);

/// What OpenSSL's PEM writer, such as PEM_write_bio_X509_CRL, makes of the object.
template <class T>
std::string PEMOf(int (*write)(BIO*, const T*), const T* object)
{
    const OpenSSL::Ptr<BIO> out = OpenSSL::Own(BIO_new(BIO_s_mem()));
    OpenSSL::Check(write(out.get(), object));
    char* text = nullptr;
    const long length = BIO_get_mem_data(out.get(), &text);
    return std::string(text, static_cast<size_t>(length));
}

/// Seconds since 1970 as OpenSSL's time.
OwnedBy<ASN1_TIME> TimeOf(int64_t seconds);

/// What OpenSSL makes of an extension written as in its configuration files, such as "critical,CA:TRUE".
OwnedBy<X509_EXTENSION> ExtensionOf(int nid, const char* value);
