/*
 * Gives the tests keys that two libraries hold at once, and short calls for the OpenSSL objects
 * that they sign. A private key is made by our library, written as PKCS #8 and read by OpenSSL, so
 * both halves of a pair are one key. Pairs stay in a static map under their kind, and later calls
 * get the same pair. The other functions wrap single OpenSSL steps and hand the result to an owner
 * that frees it.
 */
#include "IssuingOracle.h"

#include "Common/ASN1/DEREncoder.h"
#include "Common/ASN1/OID.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/PublicKey/ECDSAKey.h"
#include "Cryptography/PublicKey/ECParameters.h"
#include "Cryptography/PublicKey/KeyFactory.h"
#include "Cryptography/PublicKey/RSAKey.h"

#include <gtest/gtest.h>
#include <openssl/rsa.h>
#include <openssl/x509v3.h>

#include <map>

using namespace ZARNBase;

namespace {

/// OpenSSL's key from our PKCS #8 PrivateKeyInfo.
OpenSSL::Ptr<EVP_PKEY> TheirKey(const PrivateKey& key)
{
    // PrivateKeyInfo is a SEQUENCE of the version 0, the algorithm and the key's own encoding
    // inside an OCTET STRING.
    const SecureBuffer info = DEREncoder()
                                  .BeginConstructed(ASN1Tag::Sequence)
                                  .EncodeUInt32(0)
                                  .Encode(key.PKCS8AlgorithmIdentifier())
                                  .EncodeString(key.PKCS8KeyBits(), ASN1Tag::OctetString)
                                  .EndConstructed()
                                  .TakeContents();
    // The d2i functions move the pointer that they are given, so they get this copy of it.
    const uint8_t* in = info.data();
    return OpenSSL::Own(d2i_AutoPrivateKey(nullptr, &in, static_cast<long>(info.size())));
}

std::unique_ptr<PrivateKey> MakeKey(const std::string& kind)
{
    // Only the prefix counts, so "RSA" and "RSA 2" both give RSA keys, and any other kind gives an
    // EC key.
    if (kind.starts_with("RSA")) return std::make_unique<RSAPrivateKey>(GlobalPseudoRNG, 2048);
    auto key = std::make_unique<ECDSAPrivateKey>(GlobalPseudoRNG, ECParameters(OID("1.3.36.3.3.2.8.1.1.7")));
    key->SetDomainEncoding(ECDomainEncoding::OID);
    return key;
}

} // namespace

const SharedKey& KeyPair(const std::string& kind)
{
    // References to the elements of a std::map survive later insertions, so a caller may keep one
    // pair while it asks for another.
    static std::map<std::string, SharedKey> keys;
    auto found = keys.find(kind);
    // The whole text is the map's key: "RSA 2" misses the entry of "RSA" and gets a key of its
    // own.
    if (found == keys.end()) {
        SharedKey key{MakeKey(kind), nullptr};
        key.theirs = TheirKey(*key.ours);
        found = keys.emplace(kind, std::move(key)).first;
    }
    return found->second;
}

std::unique_ptr<PublicKey> OurPublicKey(EVP_PKEY* key)
{
    // The key travels as a DER SubjectPublicKeyInfo, which holds its algorithm as well as its
    // value.
    const ByteVector info = OpenSSL::Encode(i2d_PUBKEY, key);
    return LoadPublicKey(info);
}

OpenSSL::Ptr<EVP_MD_CTX> SigningContext(EVP_PKEY* key, bool pss, const EVP_MD* digest)
{
    OpenSSL::Ptr<EVP_MD_CTX> context = OpenSSL::Own(EVP_MD_CTX_new());
    // This points into the digest context, which owns it, so it is not freed here.
    EVP_PKEY_CTX* keyContext = nullptr;
    OpenSSL::Check(EVP_DigestSignInit(context.get(), &keyContext, digest, nullptr, key));
    if (pss) {
        // The padding comes first, because OpenSSL refuses a salt length while the padding is not
        // PSS.
        OpenSSL::Check(EVP_PKEY_CTX_set_rsa_padding(keyContext, RSA_PKCS1_PSS_PADDING));
        OpenSSL::Check(EVP_PKEY_CTX_set_rsa_pss_saltlen(keyContext, 32));
        OpenSSL::Check(EVP_PKEY_CTX_set_rsa_mgf1_md(keyContext, digest));
    }
    return context;
}

OpenSSL::Ptr<X509_NAME> NameOf(std::initializer_list<std::pair<const char*, const char*>> attributes)
{
    OpenSSL::Ptr<X509_NAME> name = OpenSSL::Own(X509_NAME_new());
    for (const auto& [field, value] : attributes) {
        // The length -1 takes the value up to its terminating zero, the position -1 appends, and
        // the set 0 opens a new RDN.
        OpenSSL::Check(X509_NAME_add_entry_by_txt(name.get(), field, MBSTRING_UTF8,
                                                  reinterpret_cast<const unsigned char*>(value), -1, -1, 0));
    }
    return name;
}

OwnedBy<ASN1_TIME> TimeOf(int64_t seconds)
{
    ASN1_TIME* time = ASN1_TIME_set(nullptr, static_cast<time_t>(seconds));
    OpenSSL::Check(time != nullptr);
    return OwnedBy<ASN1_TIME>(time);
}

OwnedBy<X509_EXTENSION> ExtensionOf(int nid, const char* value)
{
    // Without a configuration or a context, the value must be complete in itself. One that is
    // derived from a certificate, such as the key identifier "hash", needs a context.
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, nullptr, nid, value);
    OpenSSL::Check(extension != nullptr);
    return OwnedBy<X509_EXTENSION>(extension);
}
