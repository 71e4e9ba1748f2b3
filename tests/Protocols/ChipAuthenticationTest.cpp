/*
 * Checks chip authentication from the protocol's OID to the final token, with worked examples read
 * from a text file. The terminal's private key and the chip's public key give a shared secret, the
 * secret gives the session keys of version 1 or 2, and the version 2 MAC key gives the token over
 * the terminal's public key. The helpers build the inputs of that chain, and further tests cover
 * OIDs and nonces that must be refused.
 */
#include "Common/ASN1/OIDNames.h"
#include "Common/BigInteger/BigInteger.h"
#include "Common/Runtime/Exceptions.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Cryptography/KeyAgreement/PublicKeyKA.h"
#include "Cryptography/PublicKey/DHKey.h"
#include "Cryptography/PublicKey/ECDHKey.h"
#include "Cryptography/PublicKey/ECParameters.h"
#include "Cryptography/PublicKey/FFGroup.h"
#include "Provider/Protocols/AuthenticationToken.h"
#include "Provider/Protocols/CAParameters.h"
#include "Provider/Protocols/CASessionKeys.h"
#include "Provider/Protocols/PublicKeyDataObject.h"
#include "Support/Cases.h"
#include "Support/Throws.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ZARNBase;

namespace {

// With a start position of 0, rfind matches at the beginning of the text or not at all.
// "MODP/BSI/1024" therefore counts as a finite-field group, and a name without that prefix counts
// as a curve.
bool IsEC(const Case& example)
{
    return example.Text("domain").rfind("MODP/", 0) != 0;
}

/// The terminal's key of a worked example, on the example's domain.
std::unique_ptr<PublicKeyAgreementKey> TerminalKey(const Case& example)
{
    const BigInteger value(ByteSpan(example.Bytes("terminal_private")));
    if (IsEC(example))
        return std::make_unique<ECDHPrivateKey>(ECParameters(StringToOID(example.Text("domain"))), value);
    return std::make_unique<DHPrivateKey>(GlobalPseudoRNG, FFGroup(example.Text("domain")), value);
}

// The key object must stay alive while PublicKeyKA uses it, since it is handed over by
// dereferencing the pointer; the local variable sees to that.
SecureBuffer SharedSecret(const Case& example)
{
    const auto key = TerminalKey(example);
    return PublicKeyKA(*key, "Raw").DeriveKey(0, example.Bytes("chip_public"));
}

CAParameters ParametersOf(const Case& example)
{
    CAParameters parameters;
    parameters.SetOID(example.Text("protocol"));
    return parameters;
}

} // namespace

TEST(CAParameters, NameTheKeyAgreementCipherAndMACOfTheirProtocol)
{
    CAParameters parameters;
    parameters.SetOID("0.4.0.127.0.7.2.2.3.2.4");
    EXPECT_EQ(parameters.KeyAgreementSpec().AlgorithmName(), "ECDH");
    EXPECT_EQ(parameters.KeyAgreementSpec().Arg(0), "SHA-256");
    EXPECT_EQ(parameters.CipherSpec().AlgorithmName(), "AES-256");
    EXPECT_EQ(parameters.CipherSpec().CipherMode(), "CBC");
    EXPECT_EQ(parameters.MACSpec().AsString(), "CMAC(AES-256)");
    EXPECT_EQ(parameters.OID(), OID("0.4.0.127.0.7.2.2.3.2.4"));

    // The same object is given a second OID, so the lookups must follow the new text and keep
    // nothing of the first row.
    parameters.SetOID("0.4.0.127.0.7.2.2.3.1.1");
    EXPECT_EQ(parameters.KeyAgreementSpec().AsString(), "DH(SHA-1)");
    EXPECT_EQ(parameters.MACSpec().AsString(), "X919-MAC(DES)");
}

TEST(CAParameters, RefuseEveryLookupForAnOIDOutsideTheTable)
{
    CAParameters pace;
    // This OID is well formed but belongs to PACE, so it has to be refused by the table and not by
    // the parser.
    pace.SetOID("0.4.0.127.0.7.2.2.4.2.2");
    CAParameters empty;
    CAParameters tooLong;
    // The 23 characters of a valid OID and MaxTextLength more exceed the limit. The text is
    // dropped as a whole instead of being cut, because a cut text could still begin with a valid
    // protocol.
    tooLong.SetOID("0.4.0.127.0.7.2.2.3.2.4" + std::string(CAParameters::MaxTextLength, '1'));
    EXPECT_EQ(tooLong.OIDText(), "");
    for (CAParameters* parameters : {&pace, &empty, &tooLong}) {
        EXPECT_THROW_TEXT(parameters->KeyAgreementSpec(), InvalidState, "CA - wrong OID");
        EXPECT_THROW_TEXT(parameters->CipherSpec(), InvalidState, "CA - wrong OID");
        EXPECT_THROW_TEXT(parameters->MACSpec(), InvalidState, "CA - wrong OID");
    }
}

TEST(ChipAuthentication, DerivesTheWorkedExamplesSessionKeysInBothVersions)
{
    for (const Case& example : ReadCases("chip-authentication.txt")) {
        // Entries without a chip key have nothing to agree with and are passed over.
        if (!example.Has("chip_public")) continue;
        SCOPED_TRACE(example.Name());
        CAParameters parameters = ParametersOf(example);
        const SecureBuffer secret = SharedSecret(example);

        const CASessionKeys v1 = DeriveCASessionKeysV1(parameters, secret);
        EXPECT_EQ(ToVector(v1.kEnc), example.Bytes("v1_k_enc"));
        EXPECT_EQ(ToVector(v1.kMac), example.Bytes("v1_k_mac"));

        // Version 2 mixes a nonce into the derivation, which version 1 does without, so the same
        // secret has to give the expected keys of both.
        const CASessionKeys v2 = DeriveCASessionKeysV2(parameters, secret, example.Bytes("v2_nonce"));
        EXPECT_EQ(ToVector(v2.kEnc), example.Bytes("v2_k_enc"));
        EXPECT_EQ(ToVector(v2.kMac), example.Bytes("v2_k_mac"));
    }
}

TEST(ChipAuthentication, AcceptsTheWorkedExamplesTokensAndNoOther)
{
    for (const Case& example : ReadCases("chip-authentication.txt")) {
        if (!example.Has("chip_public")) continue;
        SCOPED_TRACE(example.Name());
        CAParameters parameters = ParametersOf(example);
        const SecureBuffer secret = SharedSecret(example);
        const CASessionKeys keys = DeriveCASessionKeysV2(parameters, secret, example.Bytes("v2_nonce"));
        // The token is computed over this object and not over the bare key, so the tag has to fit
        // the kind of key: a wrong one would change the MAC.
        const SecureBuffer data = PublicKeyDataObject(
            parameters.OID(), IsEC(example) ? PublicKeyTag::ECDH : PublicKeyTag::DH, example.Bytes("terminal_public"));
        const std::string mac = parameters.MACSpec().AsString();
        const ByteVector token = example.Bytes("v2_token");

        EXPECT_EQ(ToVector(AuthenticationToken(mac, keys.kMac, data)), token);
        EXPECT_TRUE(TokenMatches(mac, keys.kMac, data, token));
        ByteVector altered = token;
        // One flipped bit in the last byte shows that the comparison runs to the end of the token.
        altered.back() ^= 1;
        EXPECT_FALSE(TokenMatches(mac, keys.kMac, data, altered));
        // A correct beginning is not enough: a token cut to seven bytes must fail, and so must the
        // full token with a zero byte after it.
        EXPECT_FALSE(TokenMatches(mac, keys.kMac, data, ByteView(token).first(7)));
        ByteVector longer = token;
        longer.push_back(0);
        EXPECT_FALSE(TokenMatches(mac, keys.kMac, data, longer));
    }
}

TEST(ChipAuthentication, RefusesANonceShorterThanEightBytes)
{
    CAParameters parameters;
    parameters.SetOID("0.4.0.127.0.7.2.2.3.2.2");
    const uint8_t secret[32] = {1};
    // Seven bytes is the longest nonce that must be refused. The protocol is a valid one, so the
    // exception does not come from the OID lookup.
    const uint8_t nonce[7] = {};
    EXPECT_THROW(DeriveCASessionKeysV2(parameters, secret, nonce), std::invalid_argument);
}
