/*
 * Makes and caches OpenSSL test keys and carries them between OpenSSL and this library. The two
 * sides exchange nothing but DER: a private key is split into its PKCS #8 algorithm and key bits,
 * which the key factory reads, and the way back wraps the same two fields into a PrivateKeyInfo
 * for OpenSSL. Public keys travel as SubjectPublicKeyInfo.
 */
#include "OpenSSLKeys.h"

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/PublicKey/KeyFactory.h"

#include <openssl/core_names.h>

#include <map>
#include <stdexcept>

using namespace ZARNBase;

namespace {

// DSA and DH need their own setup; any other kind is passed to OpenSSL as a curve name.
OpenSSL::Ptr<EVP_PKEY> Generate(const std::string& kind)
{
    // DSA takes two generations: first the group parameters, then a key within them. The
    // parameters stay owned until the key is made.
    if (kind == "DSA") {
        const auto context = OpenSSL::Own(EVP_PKEY_CTX_new_from_name(nullptr, "DSA", nullptr));
        OpenSSL::Check(EVP_PKEY_paramgen_init(context.get()));
        OpenSSL::Check(EVP_PKEY_CTX_set_dsa_paramgen_bits(context.get(), 2048));
        OpenSSL::Check(EVP_PKEY_CTX_set_dsa_paramgen_q_bits(context.get(), 256));
        EVP_PKEY* parameters = nullptr;
        OpenSSL::Check(EVP_PKEY_generate(context.get(), &parameters));
        const OpenSSL::Ptr<EVP_PKEY> owned(parameters);
        const auto keyContext = OpenSSL::Own(EVP_PKEY_CTX_new_from_pkey(nullptr, parameters, nullptr));
        OpenSSL::Check(EVP_PKEY_keygen_init(keyContext.get()));
        EVP_PKEY* key = nullptr;
        OpenSSL::Check(EVP_PKEY_generate(keyContext.get(), &key));
        return OpenSSL::Ptr<EVP_PKEY>(key);
    }
    if (kind == "DH") {
        // DHX is OpenSSL's name for X9.42 keys, whose encoding carries the subgroup order q; its
        // plain DH type uses the PKCS #3 form.
        const auto context = OpenSSL::Own(EVP_PKEY_CTX_new_from_name(nullptr, "DHX", nullptr));
        OpenSSL::Check(EVP_PKEY_keygen_init(context.get()));
        // A writable array, because the parameter constructor takes a pointer to non-const char.
        char group[] = "dh_2048_256";
        const OSSL_PARAM parameters[] = {OSSL_PARAM_construct_utf8_string(OSSL_PKEY_PARAM_GROUP_NAME, group, 0),
                                         OSSL_PARAM_construct_end()};
        OpenSSL::Check(EVP_PKEY_CTX_set_params(context.get(), parameters));
        EVP_PKEY* key = nullptr;
        OpenSSL::Check(EVP_PKEY_generate(context.get(), &key));
        return OpenSSL::Ptr<EVP_PKEY>(key);
    }
    return OpenSSL::Own(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", kind.c_str()));
}

} // namespace

const EVP_PKEY* OpenSSLKey(const std::string& kind)
{
    static std::map<std::string, OpenSSL::Ptr<EVP_PKEY>> keys;
    // Indexing inserts a null entry for a new kind. If Generate throws, the entry stays null and
    // the next call tries again. The map keeps ownership, so callers must not free the key.
    OpenSSL::Ptr<EVP_PKEY>& key = keys[kind];
    if (!key) key = Generate(kind);
    return key.get();
}

ByteVector OpenSSLPublicKeyInfo(const EVP_PKEY* key)
{
    return OpenSSL::Encode(i2d_PUBKEY, key);
}

OpenSSL::Ptr<EVP_PKEY> OpenSSLReadPublicKeyInfo(ByteView der)
{
    return OpenSSL::Decode(d2i_PUBKEY, der);
}

PrivateKeyFields OpenSSLPrivateKeyFields(const EVP_PKEY* key)
{
    const auto info = OpenSSL::Own(EVP_PKEY2PKCS8(key));
    // Points into info after the call below, so the bytes are copied into the result before info
    // is freed.
    const uint8_t* keyBits = nullptr;
    int length = 0;
    const X509_ALGOR* algorithm = nullptr;
    OpenSSL::Check(PKCS8_pkey_get0(nullptr, &keyBits, &length, &algorithm, info.get()));
    PrivateKeyFields fields;
    BERDecoder(ByteVector(OpenSSL::Encode(i2d_X509_ALGOR, algorithm))).Decode(fields.algorithm);
    fields.keyBits.assign(keyBits, keyBits + length);
    return fields;
}

OpenSSL::Ptr<EVP_PKEY> OpenSSLReadPrivateKey(const AlgorithmIdentifier& algorithm, ByteView keyBits)
{
    DEREncoder encoder;
    // A PrivateKeyInfo is version 0, the algorithm and the key bits inside an OCTET STRING.
    encoder.BeginConstructed(ASN1Tag::Sequence)
        .EncodeUInt32(0)
        .Encode(algorithm)
        .EncodeString(keyBits, ASN1Tag::OctetString)
        .EndConstructed();
    const SecureBuffer der = encoder.TakeContents();
    const auto info = OpenSSL::Decode(d2i_PKCS8_PRIV_KEY_INFO, {der.data(), der.size()});
    if (!info) return nullptr;
    // Built straight from the returned pointer, so a null from OpenSSL reaches the caller as null.
    return OpenSSL::Ptr<EVP_PKEY>(EVP_PKCS82PKEY(info.get()));
}

std::unique_ptr<PrivateKey> OurPrivateKey(const EVP_PKEY* key)
{
    const PrivateKeyFields fields = OpenSSLPrivateKeyFields(key);
    std::unique_ptr<PrivateKey> ours = MakePrivateKey(fields.algorithm, fields.keyBits, GlobalPseudoRNG);
    if (!ours) throw std::logic_error("the key factory gave no key");
    return ours;
}
