/*
 * Computes a MAC shortened to a fixed token length, and checks a received token by computing it
 * again.
 */
#include "Provider/Protocols/AuthenticationToken.h"

#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Runtime/Bytes.h"

namespace {

constexpr size_t TokenLength = 8;

} // namespace

ZARNBase::SecureBuffer AuthenticationToken(std::string_view mac, ZARNBase::ByteSpan key, ZARNBase::ByteSpan data)
{
    const auto code = ZARNBase::GetMAC(mac);
    code->SetKey(key);
    code->Update(data);
    if (mac == "X919-MAC(DES)") {
        const uint8_t padding[8] = {0x80};
        // Adds one to eight bytes: ten bytes of data get 0x80 and five zeros, sixteen get a whole
        // block.
        code->Update(ZARNBase::ByteSpan(padding).first(8 - data.size() % 8));
    }
    ZARNBase::SecureBuffer tag = code->Final();
    tag.Resize(TokenLength);
    return tag;
}

bool TokenMatches(std::string_view mac, ZARNBase::ByteSpan key, ZARNBase::ByteSpan data, ZARNBase::ByteSpan token)
{
    const ZARNBase::SecureBuffer expected = AuthenticationToken(mac, key, data);
    // A token of another length fails before its bytes are compared.
    return token.size() == TokenLength && ZARNBase::BuffersEqual(expected, token);
}
