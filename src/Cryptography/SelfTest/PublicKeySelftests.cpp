#include "Cryptography/SelfTest/PublicKeySelftests.h"

#include "Common/ASN1/OIDNames.h"
#include "Common/Codecs/Hex.h"
#include "Common/Runtime/FixedPRNG.h"
#include "Common/Runtime/PseudoRNG.h"
#include "Common/Runtime/Text.h"
#include "Cryptography/KeyAgreement/PublicKeyKA.h"
#include "Cryptography/PublicKey/DHKey.h"
#include "Cryptography/PublicKey/DSAKey.h"
#include "Cryptography/PublicKey/ECDHKey.h"
#include "Cryptography/PublicKey/ECDSAKey.h"
#include "Cryptography/PublicKey/ECPointEncoding.h"
#include "Cryptography/PublicKey/RSAKey.h"
#include "Cryptography/Signature/PublicKeySigner.h"
#include "Cryptography/Signature/PublicKeyVerifier.h"

namespace ZARNBase {
namespace {

BigInteger BigIntegerFromHex(std::string_view hex)
{
    return BigInteger::Decode(AsBytes(hex), BigInteger::Base::Hexadecimal);
}

[[noreturn]] void Fail(const PublicKey& key, std::string_view method)
{
    throw SelftestFailure(Join({"Algorithm ", key.AlgorithmName(), "\\", method, " self-test failed "}));
}

template <class Vector>
void CheckSignatureKAT(const PublicKey& publicKey, const PrivateKey& privateKey, const Vector& vector,
                       std::string_view nonce)
{
    FixedPRNG rng(HexDecodeString(nonce));
    const ByteSpan message = AsBytes(vector.message);
    const SecureBuffer signature = PublicKeySigner(privateKey, vector.encoding).SignMessage(message, rng);
    if (signature != HexDecodeString(vector.signature) ||
        !PublicKeyVerifier(publicKey, vector.encoding).VerifyMessage(message, signature)) {
        Fail(privateKey, vector.encoding);
    }
}

template <class Vector>
void CheckKeyAgreementKAT(const PublicKeyAgreementKey& key, const Vector& vector, ByteSpan peerValue, size_t keyLength)
{
    const SecureBuffer derived = PublicKeyKA(key, vector.derivation).DeriveKey(keyLength, peerValue);
    if (derived != HexDecodeString(vector.key)) Fail(key, vector.derivation);
}

} // namespace

void RSAKAT(const RSAVector& vector)
{
    const RSAPrivateKey key(GlobalPseudoRNG, BigIntegerFromHex(vector.p), BigIntegerFromHex(vector.q),
                            BigIntegerFromHex(vector.e));
    CheckSignatureKAT(RSAPublicKey(key.N(), key.E()), key, vector, "");
}

void DSAKAT(const DSAVector& vector)
{
    const FFGroup group(BigIntegerFromHex(vector.p), BigIntegerFromHex(vector.q), BigIntegerFromHex(vector.g));
    const DSAPrivateKey key(GlobalPseudoRNG, group, BigIntegerFromHex(vector.x));
    CheckSignatureKAT(DSAPublicKey(group, key.Y()), key, vector, vector.nonce);
}

void ECDSAKAT(const ECDSAVector& vector)
{
    const ECDSAPrivateKey key(ECParameters(StringToOID(vector.curve)), BigIntegerFromHex(vector.d));
    CheckSignatureKAT(key, key, vector, vector.nonce);
}

void DHKAT(const DHVector& vector)
{
    const FFGroup group(BigIntegerFromHex(vector.p), BigIntegerFromHex(vector.g));
    const DHPrivateKey key(GlobalPseudoRNG, group, BigIntegerFromHex(vector.x));
    const DHPublicKey peer(group, BigIntegerFromHex(vector.peerValue));
    CheckKeyAgreementKAT(key, vector, BigInteger::Encode(peer.Y()), vector.keyLength);
}

void ECDHKAT(const ECDHVector& vector)
{
    const ECParameters domain(StringToOID(vector.curve));
    const ECDHPrivateKey key(domain, BigIntegerFromHex(vector.d));
    const ECDHPublicKey peer(domain, DecodeECPoint(HexDecodeString(vector.peerPoint), domain.Curve()));
    CheckKeyAgreementKAT(key, vector, peer.KeyBits(), 0);
}

void RunPublicKeySelftests(AlgorithmFactory&, bool full)
{
    const auto run = [full](auto vectors, auto test, size_t atEveryStart) {
        for (const auto& vector : full ? vectors : vectors.first(atEveryStart)) test(vector);
    };
    run(RSAVectors, RSAKAT, 0);
    run(DSAVectors, DSAKAT, 0);
    run(ECDSAVectors, ECDSAKAT, 1);
    run(DHVectors, DHKAT, 0);
    run(ECDHVectors, ECDHKAT, 1);
}

} // namespace ZARNBase
