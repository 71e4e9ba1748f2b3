/*
 * Makes RSA keys with OpenSSL, caches them by size and converts them through PKCS #1 bytes.
 * Callers borrow the cached keys; the converted ones are theirs.
 */
#include "RSATestKeys.h"

#include "Common/ASN1/OIDNames.h"
#include "Common/Runtime/PseudoRNG.h"

#include <openssl/core_names.h>
#include <openssl/rsa.h>

#include <map>

using namespace ZARNBase;

const EVP_PKEY* OpenSSLRSAKey(unsigned bits)
{
    static std::map<unsigned, OpenSSL::Ptr<EVP_PKEY>> keys;
    OpenSSL::Ptr<EVP_PKEY>& key = keys[bits];
    if (!key) key = OpenSSL::Own(EVP_RSA_gen(bits));
    return key.get();
}

ByteVector KeyValue(const EVP_PKEY* key, const char* name)
{
    // Starting from null makes OpenSSL allocate the number, which owned then frees.
    BIGNUM* value = nullptr;
    OpenSSL::Check(EVP_PKEY_get_bn_param(key, name, &value));
    const OpenSSL::Ptr<BIGNUM> owned(value);
    return OpenSSL::BytesOf(value);
}

ByteVector OpenSSLPrivateKeyBits(const EVP_PKEY* key)
{
    return OpenSSL::Encode(i2d_PrivateKey, key);
}

ByteVector OpenSSLPublicKeyBits(const EVP_PKEY* key)
{
    return OpenSSL::Encode(i2d_PublicKey, key);
}

std::unique_ptr<RSAPrivateKey> OurRSAKey(const EVP_PKEY* key)
{
    const ByteVector keyBits = OpenSSLPrivateKeyBits(key);
    // PKCS #1 bytes don't name their algorithm, so the RSA identifier with NULL parameters is
    // supplied beside them.
    return std::make_unique<RSAPrivateKey>(
        AlgorithmIdentifier(StringToOID("RSA"), AlgorithmIdentifier::ParameterEncoding::NullParameters), keyBits,
        GlobalPseudoRNG);
}

OpenSSL::Ptr<EVP_PKEY> ToOpenSSL(const RSAPrivateKey& key)
{
    const SecureBuffer keyBits = key.PKCS8KeyBits();
    // d2i_PrivateKey moves the pointer it is given, hence a separate variable.
    const uint8_t* in = keyBits.data();
    return OpenSSL::Own(d2i_PrivateKey(EVP_PKEY_RSA, nullptr, &in, static_cast<long>(keyBits.size())));
}
