/*
 * Checks the encoding of a public key for the authentication token by computing the token over it.
 * A CMAC made with OpenSSL and the example's MAC key must give the published token, so a wrong
 * byte in the object would show in the comparison.
 */
#include "Provider/Protocols/PublicKeyDataObject.h"

#include "Common/ASN1/OID.h"
#include "Support/Cases.h"
#include "Support/OpenSSL.h"

#include <gtest/gtest.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

namespace {

/// AES-CMAC of NIST SP 800-38B, by OpenSSL.
ByteVector CMAC(ByteView key, ByteView message)
{
    // The key length picks the cipher: 16 bytes give "AES-128-CBC". The parameter list below keeps
    // a pointer to this string, so it must live until the MAC is initialised.
    const std::string cipher = "AES-" + std::to_string(8 * key.size()) + "-CBC";
    EVP_MAC* mac = EVP_MAC_fetch(nullptr, "CMAC", nullptr);
    EVP_MAC_CTX* context = EVP_MAC_CTX_new(mac);
    OSSL_PARAM parameters[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_CIPHER, const_cast<char*>(cipher.c_str()), 0),
        OSSL_PARAM_construct_end()};
    ByteVector result(16);
    size_t length = 0;
    const bool ok = EVP_MAC_init(context, key.data(), key.size(), parameters) == 1 &&
                    EVP_MAC_update(context, message.data(), message.size()) == 1 &&
                    EVP_MAC_final(context, result.data(), &length, result.size()) == 1;
    // Both objects are freed before the result is looked at, so the exception leaks nothing.
    EVP_MAC_CTX_free(context);
    EVP_MAC_free(mac);
    if (!ok) throw std::runtime_error("CMAC failed");
    return result;
}

} // namespace

TEST(PublicKeyDataObject, GivesTheTerminalTokensOfTheWorkedExamples)
{
    // The terminal's token is the MAC over the chip's key in this object (ICAO Doc 9303-11, 4.4.3.4); the TDEA
    // suites use the retail MAC, which these examples leave to the protocol's own tests.
    size_t checked = 0;
    for (const Case& example : ReadCases("pace.txt")) {
        if (example.Text("protocol").back() == '1') continue;
        SCOPED_TRACE(example.Name());
        const bool dh = example.Text("domain").rfind("MODP", 0) == 0;
        const ZARNBase::SecureBuffer object =
            PublicKeyDataObject(ZARNBase::OID(example.Text("protocol")), dh ? PublicKeyTag::DH : PublicKeyTag::ECDH,
                                example.Bytes("chip_public"));
        // The size is asserted first, because the next lines index into the object.
        ASSERT_GT(object.size(), 4u);
        EXPECT_EQ(object[0], 0x7F);
        EXPECT_EQ(object[1], 0x49);
        // The token is the first 8 of the 16 bytes of the CMAC.
        EXPECT_EQ(ToHex(ByteView(CMAC(example.Bytes("k_mac"), object.Span())).first(8)),
                  example.Text("terminal_token"));
        ++checked;
    }
    // Without this count the test would pass even if the loop had skipped all the examples.
    EXPECT_GE(checked, 12u);
    // An empty key gives an empty object, not a tag around nothing.
    EXPECT_TRUE(PublicKeyDataObject(ZARNBase::OID("0.4.0.127.0.7.2.2.4.2.2"), PublicKeyTag::ECDH, {}).empty());
}
