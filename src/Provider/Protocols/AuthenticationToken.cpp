#include "Provider/Protocols/AuthenticationToken.h"

#include "Common/ASN1/ASN1Tag.h"
#include "Common/ASN1/DEREncoder.h"
#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Runtime/Bytes.h"

namespace {

constexpr size_t TokenLength = 8;
constexpr uint32_t PublicKeyTag = 0x49;
constexpr uint32_t DHPublicValueTag = 4;
constexpr uint32_t ECPublicPointTag = 6;

} // namespace

ZARNBase::SecureBuffer PublicKeyDataObject(const ZARNBase::OID& protocol, bool ellipticCurve,
                                           ZARNBase::ByteSpan publicKey)
{
    using namespace ZARNBase;
    return DEREncoder()
        .BeginConstructed(PublicKeyTag, ASN1Class::Application)
        .Encode(protocol)
        .AddObject(ellipticCurve ? ECPublicPointTag : DHPublicValueTag, ASN1Class::ContextSpecific, publicKey)
        .EndConstructed()
        .TakeContents();
}

ZARNBase::SecureBuffer AuthenticationToken(std::string_view mac, ZARNBase::ByteSpan key, ZARNBase::ByteSpan data)
{
    const auto code = ZARNBase::GetMAC(mac);
    code->SetKey(key);
    code->Update(data);
    if (mac == "X919-MAC(DES)") {
        const uint8_t padding[8] = {0x80};
        code->Update(ZARNBase::ByteSpan(padding).first(8 - data.size() % 8));
    }
    ZARNBase::SecureBuffer tag = code->Final();
    tag.Resize(TokenLength);
    return tag;
}

bool TokenMatches(std::string_view mac, ZARNBase::ByteSpan key, ZARNBase::ByteSpan data, ZARNBase::ByteSpan token)
{
    const ZARNBase::SecureBuffer expected = AuthenticationToken(mac, key, data);
    return token.size() == TokenLength && ZARNBase::BuffersEqual(expected, token);
}
